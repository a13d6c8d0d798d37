pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// Desktop home screen: the search row with both switches, the dictionary
// radio row, then the thanks card until the first search, afterwards the
// count title card and the result cards. The search field has the focus at
// start.
HomePage {
    id: page
    objectName: "pcHomePage"
    formFactor: FormFactor.Desktop
    searchField: field

    Component.onCompleted: field.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            Layout.maximumWidth: page.width
            SearchField {
                id: field
                anchors.verticalCenter: parent.verticalCenter
                width: 300
                lookup: page.lookup
                textColor: Colors.red
                boldText: true
                cornerRadius: 10
            }
            Button {
                objectName: "searchButton"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("搜索")
                flat: true
                Material.foreground: Colors.red
                Accessible.name: qsTr("搜索")
                onClicked: page.lookup.search()
            }
            Item { width: 20; height: 1 }
            HomeSwitches.Iast {
                anchors.verticalCenter: parent.verticalCenter
                label: qsTr("IAST 精确搜索  ")
                lookup: page.lookup
            }
            Item { width: 20; height: 1 }
            HomeSwitches.Selectable {
                anchors.verticalCenter: parent.verticalCenter
                lookup: page.lookup
            }
            Item { width: 20; height: 1 }
            HomeSwitches.Meaning {
                anchors.verticalCenter: parent.verticalCenter
                lookup: page.lookup
            }
        }

        DictRadioRow {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            Layout.maximumWidth: page.width - 20
            lookup: page.lookup
        }

        ThanksCard {
            visible: page.lookup.showWelcome
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            Layout.preferredWidth: 200
            Layout.preferredHeight: 320
            title: page.lookup.thanksTitle
            names: page.lookup.thanksLine
            ringed: true
            emblemSize: 168
            elevation: 12
        }
        Item {
            visible: page.lookup.showWelcome
            Layout.fillHeight: true
        }

        Pane {
            objectName: "countTitleCard"
            visible: !page.lookup.showWelcome
            Layout.fillWidth: true
            Layout.leftMargin: 30
            Layout.rightMargin: 30
            Layout.topMargin: 10
            padding: 8
            background: RaisedFrame {
                radius: 2
                elevation: 1
            }
            HtmlView {
                objectName: "countTitle"
                width: parent.width
                html: page.lookup.countTitleHtml
                fontSize: 14
                dark: ReaderSettings.dark
                elementStyles: ({ "span": "font-size: 14px; text-align: center" })
            }
        }

        HomeResults {
            Layout.fillWidth: true
            Layout.fillHeight: true
            home: page
            sideMargin: 30
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// Phone home screen: the search row, the control row with the switches and
// the dictionary chooser, then the thanks card until the first search,
// afterwards the count title and the result cards. On iOS only the thanks
// card.
HomePage {
    id: page
    objectName: "mobileHomePage"
    formFactor: FormFactor.Phone
    searchField: field

    component Thanks: ThanksCard {
        title: page.lookup.thanksTitle
        names: page.lookup.thanksLine
        namesColor: Colors.red
        boldTitle: true
        emblemSize: 160
    }

    Thanks {
        objectName: "thanksOnlyCard"
        visible: !page.lookup.lookupOffered
        anchors.centerIn: parent
        width: 200
        height: 262
    }

    ColumnLayout {
        visible: page.lookup.lookupOffered
        anchors.fill: parent
        spacing: 0

        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            spacing: 20
            SearchField {
                id: field
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(300, page.width - 120)
                lookup: page.lookup
                textColor: Colors.purple
            }
            RaisedButton {
                objectName: "searchButton"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("搜索")
                Accessible.name: qsTr("搜索")
                onClicked: page.lookup.search()
            }
        }

        Flow {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: page.width - 16
            Layout.topMargin: 6
            spacing: 8
            HomeSwitches.Iast {
                label: "IAST"
                lookup: page.lookup
            }
            DictChooser {
                lookup: page.lookup
            }
            HomeSwitches.Selectable {
                lookup: page.lookup
            }
            HomeSwitches.Meaning {
                lookup: page.lookup
            }
        }

        Thanks {
            visible: page.lookup.showWelcome
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            Layout.preferredWidth: 200
            Layout.preferredHeight: 262
        }
        Item {
            visible: page.lookup.showWelcome
            Layout.fillHeight: true
        }

        Label {
            objectName: "countTitle"
            visible: !page.lookup.showWelcome
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            Layout.topMargin: 8
            text: page.lookup.countTitle
            textFormat: Text.PlainText
            font.bold: true
            wrapMode: Text.Wrap
        }

        HomeResults {
            Layout.fillWidth: true
            Layout.fillHeight: true
            home: page
        }
    }
}

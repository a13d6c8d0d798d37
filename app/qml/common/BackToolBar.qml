pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The app bar of a full page pushed over a home screen: a back arrow
// ("返回") that pops the page, the title, and whatever the page puts at the
// right end (its children).
ToolBar {
    id: bar
    required property string title
    // The back button's objectName, for the page's tests.
    property string backObjectName: "backButton"
    // The title's objectName, for the page's tests.
    property string titleObjectName: ""
    default property alias trailing: trailingRow.data

    Material.background: Material.primary
    Material.foreground: "white"
    Material.elevation: 0

    RowLayout {
        anchors.fill: parent
        IconButton {
            objectName: bar.backObjectName
            iconName: "arrow_back"
            iconColor: "white"
            toolTip: qsTr("返回")
            onClicked: {
                const page = bar.parent;
                page.StackView.view.pop();
            }
        }
        Label {
            objectName: bar.titleObjectName
            Layout.fillWidth: true
            text: bar.title
            textFormat: Text.PlainText
            font.pixelSize: 20
            elide: Label.ElideRight
        }
        Row {
            id: trailingRow
        }
    }
}

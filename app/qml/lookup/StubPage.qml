pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Suvarkin

// A full page that says which screen will open here; back returns home.
Page {
    id: stub
    property string message

    objectName: "stubPage"
    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            IconButton {
                objectName: "backButton"
                iconName: "arrow_back"
                toolTip: "返回"
                iconColor: "white"
                onClicked: stub.StackView.view.pop()
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: stub.title
                textFormat: Text.PlainText
                font.pixelSize: 20
            }
        }
    }
    Label {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 480)
        text: stub.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
}

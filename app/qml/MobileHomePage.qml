pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Suvarkin

// Phone home screen.
Page {
    id: page
    objectName: "mobileHomePage"
    title: AppShell.title

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        Label {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: page.title
            textFormat: Text.PlainText
            font.pixelSize: 20
            Accessible.name: page.title
        }
    }
}

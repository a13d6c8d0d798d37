pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Suvarkin

// Desktop home screen.
Page {
    id: page
    objectName: "pcHomePage"
    title: AppShell.title

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        Label {
            anchors.centerIn: parent
            text: page.title
            textFormat: Text.PlainText
            font.pixelSize: 20
            Accessible.name: page.title
        }
    }
}

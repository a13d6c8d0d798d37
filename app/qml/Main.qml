pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Suvarkin

// The root application: title, green Material theme, and the home screen
// chosen once for this run. The window is shown by the start-up code once it
// has been sized and placed.
ApplicationWindow {
    id: root
    visible: false
    title: AppShell.title
    Material.theme: Material.Light
    Material.primary: Material.Green
    Material.accent: Material.Green
    font.family: "Sanskrit2003"

    // Once per run, with the home screen: a new version or a notice arrives
    // as a toast whenever the endpoint answers.
    Component.onCompleted: UpdateNotice.start()

    Loader {
        id: home
        anchors.fill: parent
        source: AppShell.desktop ? "PcHomePage.qml" : "MobileHomePage.qml"
    }

    Toast {}
}

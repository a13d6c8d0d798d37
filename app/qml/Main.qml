pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Suvarkin

// The root application: title, green Material theme, and a page stack whose
// first page is the home screen chosen once for this run. Other screens are
// pushed onto it as full pages; back returns to the page below. The window
// is shown by the start-up code once it has been sized and placed.
ApplicationWindow {
    id: root
    visible: false
    title: AppShell.title
    Material.theme: ReaderSettings.dark ? Material.Dark : Material.Light
    Material.primary: Material.Green
    Material.accent: Material.Green
    font.family: "Sanskrit2003"

    StackView {
        id: stack
        objectName: "pageStack"
        anchors.fill: parent
        initialItem: AppShell.formFactor === FormFactor.Desktop ? desktopHome : phoneHome
        // Two fingers on a touch screen change the text size as the
        // keyboard's Ctrl + and Ctrl − do.
        PinchHandler {
            id: pinch
            objectName: "textPinch"
            target: null
            property int startPercent: 100
            onActiveChanged: if (pinch.active) pinch.startPercent = ReaderSettings.textPercent
            onScaleChanged: {
                if (pinch.active)
                    ReaderSettings.textPercent = Math.round(pinch.startPercent * pinch.scale / 10) * 10
            }
        }
        Keys.onBackPressed: (event) => {
            event.accepted = stack.depth > 1
            if (event.accepted)
                stack.pop()
        }
    }
    // Ctrl+Q closes the window as the window's close button does, so what
    // waits to be kept (the window's size, an analysis) is written first.
    Shortcut {
        sequences: [StandardKey.Quit]
        onActivated: root.close()
    }
    // The entries', cards' and documents' text size, on every screen.
    Shortcut {
        objectName: "zoomIn"
        sequences: [StandardKey.ZoomIn, "Ctrl+="]
        onActivated: ReaderSettings.enlargeText()
    }
    Shortcut {
        objectName: "zoomOut"
        sequences: [StandardKey.ZoomOut]
        onActivated: ReaderSettings.shrinkText()
    }
    Shortcut {
        objectName: "zoomReset"
        sequence: "Ctrl+0"
        onActivated: ReaderSettings.resetTextSize()
    }
    Shortcut {
        sequences: [StandardKey.Back]
        enabled: stack.depth > 1
        onActivated: stack.pop()
    }

    Component {
        id: desktopHome
        PcHomePage {}
    }
    Component {
        id: phoneHome
        MobileHomePage {}
    }

    Toast {}
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Suvarkin

// What both home screens share: the lookup controller, the app bar with the
// menu button, the faint emblem behind everything, the drawer and what its
// entries do, taking the focus away on a tap outside the field, and Ctrl+F /
// Ctrl+L back to the search field. The screens add their layout.
Page {
    id: home
    // Which profile the controller uses (a FormFactor value).
    property int formFactor: FormFactor.Desktop
    // Set by the layout: the field that Ctrl+F focuses.
    property Item searchField
    readonly property LookupController lookup: controller
    readonly property HomeDrawer drawer: menu

    title: AppShell.pageTitle

    function releaseFocus() {
        focusSink.forceActiveFocus()
        Qt.inputMethod.hide()
    }
    // A tap outside the field: only the field gives its focus up, so a tap
    // that focused a card keeps it there.
    function leaveField() {
        if (home.searchField && home.searchField.activeFocus)
            home.releaseFocus()
    }
    function focusSearch() {
        if (home.searchField)
            home.searchField.forceActiveFocus()
    }

    LookupController {
        id: controller
        formFactor: home.formFactor
        onFocusReleaseRequested: home.releaseFocus()
        // A word from the command line or a later launch: back to this
        // screen, where its results show.
        onRequestArrived: {
            menu.close()
            if (home.StackView.view)
                home.StackView.view.pop(null)
        }
    }

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        background: RaisedFrame {
            implicitHeight: 48
            color: home.Material.primaryColor
            radius: 0
            elevation: 4
            borderWidth: 0
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            IconButton {
                objectName: "menuButton"
                iconName: "menu"
                toolTip: qsTr("功能菜单")
                iconColor: "white"
                onClicked: menu.open()
            }
            Label {
                objectName: "pageTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: home.title
                textFormat: Text.PlainText
                font.pixelSize: 20
                Accessible.name: home.title
            }
        }
    }

    background: Rectangle {
        color: Colors.page
        clip: true
        Image {
            anchors.fill: parent
            source: "qrc:/assets/ganesha.png"
            fillMode: Image.PreserveAspectCrop
            // Decoded at the picture's own 512 pixels and scaled as drawn: a
            // larger decode would hold 4 MB for no sharper faint picture.
            sourceSize.width: 512
            opacity: 0.1
            // Decoded off the UI thread: the faint picture may follow the
            // first frame.
            asynchronous: true
        }
    }

    // Takes the focus when nothing else should have it.
    Item {
        id: focusSink
        objectName: "focusSink"
        focus: true
    }
    TapHandler {
        onTapped: home.leaveField()
    }
    Shortcut {
        sequences: [StandardKey.Find, "Ctrl+L"]
        onActivated: home.focusSearch()
    }

    HomeDrawer {
        id: menu
    }
    HomeActions {
        drawer: menu
        page: home
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// The selection menu of a text field, opened by a right click or a long
// press: copy and select-all always; cut and paste only where the field is
// editable.
Menu {
    id: menu
    required property TextEdit field

    function openAt(x: real, y: real) {
        popup(field, x, y);
    }

    MenuItem {
        objectName: "menuCut"
        text: "Cut"
        visible: !menu.field.readOnly
        height: visible ? implicitHeight : 0
        enabled: menu.field.selectedText.length > 0
        onTriggered: menu.field.cut()
    }
    MenuItem {
        objectName: "menuCopy"
        text: "Copy"
        enabled: menu.field.selectedText.length > 0
        onTriggered: menu.field.copy()
    }
    MenuItem {
        objectName: "menuPaste"
        text: "Paste"
        visible: !menu.field.readOnly
        height: visible ? implicitHeight : 0
        enabled: menu.field.canPaste
        onTriggered: menu.field.paste()
    }
    MenuItem {
        objectName: "menuSelectAll"
        text: "Select All"
        onTriggered: menu.field.selectAll()
    }
}

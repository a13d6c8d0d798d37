pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Suvarkin

// The selection menu of a text, opened by a right click or a long press:
// copy and select-all always; cut and paste only where the text is
// editable. It acts on `field`; a view of several texts (the converter's
// result) leaves `field` unset, says what can be copied and does the copy
// and select-all itself.
Menu {
    id: menu
    property TextEdit field: null
    property bool editable: menu.field ? !menu.field.readOnly : false
    property bool canCopy: menu.field ? menu.field.selectedText.length > 0 : false
    signal copyRequested()
    signal selectAllRequested()

    function openAt(x: real, y: real) {
        popup(menu.field ?? menu.parent, x, y);
    }

    background: MenuFrame {}

    MenuItem {
        objectName: "menuCut"
        text: qsTr("剪切")
        Accessible.name: qsTr("剪切")
        visible: menu.editable
        height: visible ? implicitHeight : 0
        enabled: menu.canCopy
        onTriggered: menu.field.cut()
    }
    MenuItem {
        objectName: "menuCopy"
        text: qsTr("复制")
        Accessible.name: qsTr("复制")
        enabled: menu.canCopy
        onTriggered: menu.field ? Clipboard.copySelection(menu.field.selectedText)
                                : menu.copyRequested()
    }
    MenuItem {
        objectName: "menuPaste"
        text: qsTr("粘贴")
        Accessible.name: qsTr("粘贴")
        visible: menu.editable
        height: visible ? implicitHeight : 0
        enabled: menu.field ? menu.field.canPaste : false
        onTriggered: menu.field.paste()
    }
    MenuItem {
        objectName: "menuSelectAll"
        text: qsTr("全选")
        Accessible.name: qsTr("全选")
        onTriggered: menu.field ? menu.field.selectAll() : menu.selectAllRequested()
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A result card's entry as plain text that can be selected; its menu offers
// copy and select-all only.
TextEdit {
    id: plain
    objectName: "entryText"
    textFormat: TextEdit.PlainText
    readOnly: true
    selectByMouse: true
    persistentSelection: true
    wrapMode: TextEdit.Wrap
    font.family: "Sanskrit2003"
    font.pixelSize: 16
    color: "black"
    selectionColor: "#a5d6a7"
    selectedTextColor: "black"
    Accessible.name: plain.text
    Accessible.role: Accessible.StaticText

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (point) => selectionMenu.popup(plain, point.position.x, point.position.y)
    }
    TapHandler {
        acceptedDevices: PointerDevice.TouchScreen
        onLongPressed: selectionMenu.popup(plain, point.position.x, point.position.y)
    }
    Menu {
        id: selectionMenu
        MenuItem {
            text: "Copy"
            enabled: plain.selectedText !== ""
            onTriggered: plain.copy()
        }
        MenuItem {
            text: "Select All"
            onTriggered: plain.selectAll()
        }
    }
}

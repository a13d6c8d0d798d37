pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Suvarkin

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

    // Ctrl+C copies as the menu does.
    Keys.onPressed: (event) => {
        if (event.matches(StandardKey.Copy) && plain.selectedText !== "") {
            Clipboard.copySelection(plain.selectedText);
            event.accepted = true;
        }
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (point) => selectionMenu.openAt(point.position.x, point.position.y)
    }
    TapHandler {
        acceptedDevices: PointerDevice.TouchScreen
        onLongPressed: selectionMenu.openAt(point.position.x, point.position.y)
    }
    TextSelectionMenu {
        id: selectionMenu
        objectName: "entryTextMenu"
        field: plain
    }
}

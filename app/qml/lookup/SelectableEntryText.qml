pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Suvarkin

// A result card's entry as plain text that can be selected; its menu offers
// copy and select-all only. It keeps the rendered entry's size (the body's
// 1.2 em of 16 px) and its bold words, so flipping the view moves nothing.
TextEdit {
    id: plain
    property list<int> boldSpans
    objectName: "entryText"
    textFormat: TextEdit.PlainText
    readOnly: true
    selectByMouse: true
    persistentSelection: true
    wrapMode: TextEdit.Wrap
    font.family: "Sanskrit2003"
    font.pixelSize: Math.round(19 * ReaderSettings.textScale)
    color: Colors.text
    selectionColor: Colors.selection
    selectedTextColor: Colors.selectedText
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
    TextEmphasis {
        document: plain.textDocument
        boldSpans: plain.boldSpans
    }
    TextSelectionMenu {
        id: selectionMenu
        objectName: "entryTextMenu"
        field: plain
    }
}

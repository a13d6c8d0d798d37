pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Suvarkin

// A result card's body: the entry's HTML document, or its plain text that
// can be selected (its menu offers copy and select-all only).
Item {
    id: body
    property bool selectable: false
    property string html
    property string plainText
    property var elementStyles: ({})

    implicitHeight: body.selectable ? plain.implicitHeight : rendered.implicitHeight

    HtmlView {
        id: rendered
        objectName: "entryHtml"
        visible: !body.selectable
        width: body.width
        html: body.selectable ? "" : body.html
        elementStyles: body.elementStyles
    }

    TextEdit {
        id: plain
        objectName: "entryText"
        visible: body.selectable
        width: body.width
        text: body.selectable ? body.plainText : ""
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
        Accessible.name: body.plainText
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
}

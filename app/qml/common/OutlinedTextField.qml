pragma ComponentBehavior: Bound
import QtQuick
import Suvarkin
import QtQuick.Controls
import QtQuick.Controls.Material

// A one-line text field in an outlined box with its label on the outline,
// where it stays while the field has text, so what the field is for is
// always shown. A hint (placeholderText) shows inside while it is empty.
TextField {
    id: field
    property string label
    property int cornerRadius: 4
    property color fillColor: Colors.surface
    readonly property alias labelItem: caption

    selectByMouse: true
    leftPadding: 12
    rightPadding: 12
    // The label's upper half stands above the box, inside the field.
    topInset: caption.visible ? Math.round(caption.implicitHeight / 2) : 0
    topPadding: 8 + field.topInset
    bottomPadding: 8
    verticalAlignment: TextInput.AlignVCenter

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 40
        radius: field.cornerRadius
        color: field.fillColor
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? field.Material.accentColor : Colors.outline
    }

    Label {
        id: caption
        objectName: field.objectName + "Label"
        visible: field.label.length > 0
        x: field.cornerRadius + 6
        leftPadding: 4
        rightPadding: 4
        text: field.label
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.bold: false
        color: field.activeFocus ? field.Material.accentColor : Colors.hintText
        background: Rectangle {
            color: field.fillColor
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Suvarkin

// A drop-down whose values are readable at every width and drawn on every
// renderer: the closed box elides its value ("动词①" never shows as
// "动词("), the open list is as wide as its longest entry (within the
// window), and the raised face and the list's surface are plain frames
// rather than Material's elevation layers.
ComboBox {
    id: box
    // Space between the value and the box's left edge.
    property int textInset: 12

    // The widest entry's text: the closed box asks for it, the open list
    // takes it.
    // A list of texts is read as it is: asking the box for its texts
    // (textAt) makes its entries, which feeds back into this binding.
    readonly property real widestText: {
        const texts = box.model;
        let widest = 0;
        if (texts !== undefined && texts !== null && texts.length !== undefined) {
            for (let i = 0; i < texts.length; ++i)
                widest = Math.max(widest, metrics.advanceWidth(String(texts[i])));
        } else {
            for (let i = 0; i < box.count; ++i)
                widest = Math.max(widest, metrics.advanceWidth(box.textAt(i)));
        }
        return box.model !== undefined ? Math.ceil(widest) : 0;
    }

    FontMetrics {
        id: metrics
        font: box.font
    }

    // Room for the widest value, so a row of drop-downs can share its width
    // by what each needs.
    implicitWidth: box.widestText + box.textInset + leftPadding + rightPadding

    contentItem: Label {
        leftPadding: box.mirrored ? 0 : box.textInset
        rightPadding: box.mirrored ? box.textInset : 0
        text: box.displayText
        textFormat: Text.PlainText
        font: box.font
        color: box.enabled ? box.Material.foreground : box.Material.hintTextColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    background: Item {
        implicitWidth: 120
        implicitHeight: box.Material.buttonHeight

        RaisedFrame {
            anchors.fill: parent
            visible: !box.flat
            radius: 2
            elevation: box.pressed ? 4 : 2
            borderWidth: 0
            color: box.Material.dialogColor
        }
        Ripple {
            clip: box.flat
            clipRadius: box.flat ? 0 : 2
            width: parent.width
            height: parent.height
            pressed: box.pressed
            anchor: box
            active: box.enabled && (box.pressed || box.visualFocus || box.hovered)
            color: box.Material.rippleColor
        }
    }

    // Entries are laid out with the menu's side padding.
    popup.width: Math.max(box.width, box.widestText + 2 * 16 + 8)
    popup.leftMargin: 8
    popup.rightMargin: 8
    popup.background: MenuFrame {}
}

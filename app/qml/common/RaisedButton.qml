import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

// A raised (not flat) button whose face is drawn on every renderer: the
// Material button's own face lives in its elevation layer, which the
// software scene graph does not draw. Highlighted buttons take the accent
// colour, as Material's do.
Button {
    id: button

    background: Item {
        implicitWidth: 64
        implicitHeight: button.Material.buttonHeight

        RaisedFrame {
            anchors.fill: parent
            radius: 2
            elevation: button.down ? 4 : 2
            borderWidth: 0
            color: !button.enabled ? button.Material.buttonDisabledColor
                 : button.highlighted ? button.Material.highlightedButtonColor
                 : button.Material.buttonColor
        }
        Ripple {
            clipRadius: 2
            width: parent.width
            height: parent.height
            pressed: button.pressed
            anchor: button
            active: button.enabled && (button.down || button.visualFocus || button.hovered)
            color: button.Material.rippleColor
        }
    }
}

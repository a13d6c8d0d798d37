pragma ComponentBehavior: Bound
import QtQuick
import Suvarkin
import QtQuick.Controls
import QtQuick.Controls.Material

// A label and its switch. The switch shows `checked` and reports a flip
// through `flipped`; the owner changes the value, so the binding stays. The
// thumb moves in 400 ms.
Row {
    id: row
    property string label
    property bool checked
    property alias switchName: toggle.objectName
    signal flipped()

    spacing: 2

    Label {
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        textFormat: Text.PlainText
    }
    Switch {
        id: toggle
        anchors.verticalCenter: parent.verticalCenter
        checked: row.checked
        Accessible.name: row.label.trim()
        onToggled: {
            row.flipped()
            toggle.checked = Qt.binding(() => row.checked)
        }
        indicator: Item {
            implicitWidth: 40
            implicitHeight: 24
            x: toggle.leftPadding + (toggle.availableWidth - width) / 2
            y: toggle.topPadding + (toggle.availableHeight - height) / 2

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 14
                radius: 7
                color: toggle.checked ? Qt.lighter(toggle.Material.accentColor, 1.6) : Colors.switchTrack
                Behavior on color { ColorAnimation { duration: 400 } }
            }
            // The halo Material draws around the knob while the switch is
            // hovered, pressed or has the keyboard focus.
            Rectangle {
                objectName: "switchHalo"
                anchors.centerIn: thumb
                width: 36
                height: 36
                radius: 18
                visible: toggle.visualFocus || toggle.hovered || toggle.pressed
                color: toggle.checked ? Qt.rgba(toggle.Material.accentColor.r, toggle.Material.accentColor.g,
                                                toggle.Material.accentColor.b, 0.2)
                                      : Colors.currentRow
            }
            Rectangle {
                id: thumb
                width: 20
                height: 20
                radius: 10
                anchors.verticalCenter: parent.verticalCenter
                x: toggle.checked ? parent.width - width : 0
                color: toggle.checked ? toggle.Material.accentColor : Colors.switchKnob
                border.color: Colors.switchEdge
                border.width: toggle.checked ? 0 : 1
                Behavior on x { NumberAnimation { duration: 400; easing.type: Easing.InOutCubic } }
                Behavior on color { ColorAnimation { duration: 400 } }
            }
        }
    }
}

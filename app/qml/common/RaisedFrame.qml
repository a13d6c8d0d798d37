import QtQuick
import Suvarkin

// The background of a raised surface (card, app bar, button, menu, drawer,
// dialog) drawn without an elevation shadow. Material's shadow is a shader
// layer: the software scene graph draws no shader effects, so a surface
// whose background carries one is not drawn at all there, and on OpenGL the
// layer is an image as large as the surface, remade for every card a list
// scrolls into view. These plain rectangles look the same on every renderer:
// two soft, offset rectangles under the face draw the edge that light would
// leave, and surfaces further off the page add a wide, faint penumbra.
Item {
    id: frame
    property color color: Colors.surface
    property real radius: 4
    // Material's scale: 1 to 3 cards and buttons, 4 app bars, 8 menus and
    // drop-down lists, 16 drawers, 24 dialogs.
    property int elevation: 1
    property color borderColor: Colors.edge
    property int borderWidth: 1

    // Rings that grow outwards and fade, shifted down as light from above
    // would leave them.
    Repeater {
        model: frame.elevation > 3 ? 4 : 0
        delegate: Rectangle {
            required property int index
            readonly property real spread: (index + 1) * frame.elevation / 6
            x: -spread
            y: frame.elevation / 3 - spread
            width: frame.width + 2 * spread
            height: frame.height + 2 * spread
            radius: frame.radius + spread
            color: "#08000000"
        }
    }
    Rectangle {
        x: -0.5
        y: Math.min(frame.elevation, 4)
        width: frame.width + 1
        height: frame.height + Math.min(frame.elevation, 4)
        radius: frame.radius + 1
        color: "#12000000"
    }
    Rectangle {
        y: Math.min(frame.elevation, 4) / 2
        width: frame.width
        height: frame.height + Math.min(frame.elevation, 4) / 2
        radius: frame.radius
        color: "#1c000000"
    }
    Rectangle {
        anchors.fill: parent
        radius: frame.radius
        color: frame.color
        border.width: frame.borderWidth
        border.color: frame.borderColor
    }
}

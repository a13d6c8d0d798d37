import QtQuick

// The background of a raised card without an elevation shadow: two soft,
// offset rectangles under the face draw the edge that light would leave.
// Material's shadow is a layer (images as large as the card), remade for
// every card a list scrolls into view; these are three plain rectangles.
Item {
    id: frame
    property color color: "white"
    property real radius: 4
    // 1: slightly raised; 2 and more: further off the page.
    property int elevation: 1
    property color borderColor: "#e6e6e6"
    property int borderWidth: 1

    Rectangle {
        x: -0.5
        y: frame.elevation
        width: frame.width + 1
        height: frame.height + frame.elevation
        radius: frame.radius + 1
        color: "#12000000"
    }
    Rectangle {
        y: frame.elevation / 2
        width: frame.width
        height: frame.height + frame.elevation / 2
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

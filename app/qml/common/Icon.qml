pragma ComponentBehavior: Bound
import QtQuick
import Suvarkin

// One Material Icons glyph by its ligature name ("menu", "content_copy"...),
// from the application's icon font ("Suvarkin Icons") loaded at start.
// Decorative: the control that holds it carries the accessible name.
Text {
    id: icon
    property string name
    property int size: 24

    text: icon.name
    textFormat: Text.PlainText
    font.family: "Suvarkin Icons"
    font.pixelSize: icon.size
    color: Colors.text
    font.weight: Font.Normal
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}

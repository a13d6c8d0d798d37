pragma Singleton
import QtQuick
import Suvarkin

// The screens' colours by role, light or dark as the reader chose. The
// light values are the screens' own; the dark ones keep their contrast on
// Material's dark surfaces. Text on the green bars stays white in both.
QtObject {
    readonly property bool dark: ReaderSettings.dark

    // Surfaces: cards, dialogs and fields; the page behind them; a pressed
    // or quiet surface.
    readonly property color surface: dark ? "#2d2d2d" : "white"
    readonly property color page: dark ? "#1e1e1e" : "#fafafa"
    readonly property color pressed: dark ? "#3a3a3a" : "#f0f0f0"
    readonly property color quiet: dark ? "#383838" : "#eeeeee"

    // Text, strongest to faintest.
    readonly property color text: dark ? "#e8e8e8" : "black"
    readonly property color strongText: dark ? "#e0e0e0" : "#424242"
    readonly property color secondaryText: dark ? "#c4c4c4" : "#616161"
    readonly property color mutedText: dark ? "#a8a8a8" : "#757575"
    readonly property color noteText: dark ? "#b4b4b4" : "#555555"
    readonly property color hintText: dark ? "#aaaaaa" : "#666666"
    // The lookup's red (the count area, the names of the thanks card).
    readonly property color red: dark ? "#ff6e6e" : "red"
    readonly property color link: dark ? "#8ab4f8" : "#1a5fb4"
    // The phone's search text.
    readonly property color purple: dark ? "#d59cf0" : "purple"
    // A result card's dictionary name.
    readonly property color dictName: dark ? "#8ab4f8" : "blue"

    // Lines: a card's edge, a dialog's frame, a field's outline.
    readonly property color edge: dark ? "#4a4a4a" : "#e6e6e6"
    readonly property color frame: dark ? "#555555" : "#d6d6d6"
    readonly property color cardFrame: dark ? "#555555" : "#d0d0d0"
    readonly property color outline: dark ? "#9a9a9a" : "#9e9e9e"
    readonly property color areaOutline: "#8a8a8a" // reads on both
    readonly property color divider: dark ? "#555555" : "#bdbdbd"

    // A list row under the keyboard's choice or the mouse.
    readonly property color currentRow: dark ? "#33ffffff" : "#1f000000"
    readonly property color hoveredRow: dark ? "#1affffff" : "#0f000000"
    // Selected text in an entry.
    readonly property color selection: dark ? "#2e7d32" : "#a5d6a7"
    readonly property color selectedText: dark ? "white" : "black"
    // A switch that is off: its track and its knob.
    readonly property color switchTrack: dark ? "#5a5a5a" : "#bdbdbd"
    readonly property color switchKnob: dark ? "#bdbdbd" : "#fafafa"
    readonly property color switchEdge: dark ? "#777777" : "#9e9e9e"
}

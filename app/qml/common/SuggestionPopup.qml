pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// The suggestion list under a lookup field (the home screens' search field
// and the word cards' "查单词"): a progress indicator while an answer is
// awaited, else one row per suggestion; nothing at all when there is
// nothing to show. It fits the window: below the field when there is room,
// else above it when there is more room there, and never longer than the
// room it has (the rows then scroll). The field keeps the keyboard focus and
// forwards Down, Up and Enter to moveDown(), moveUp() and pickCurrent().
Popup {
    id: popup

    required property Item field
    required property SuggestionModel suggestions
    // The field wants the list (it has the focus and Escape did not close it).
    property bool wanted: popup.field.activeFocus
    // Rows with the temple icon and the subtitle (the word cards).
    property bool detailed: false
    property real maximumHeight: 320
    readonly property alias currentIndex: rows.currentIndex
    // Room from the window's edge, and between field and list.
    readonly property real edge: 8
    readonly property real gap: 2
    // Set by place(): open above the field, and the room on that side.
    property bool above: false
    property real room: popup.maximumHeight

    // A row was chosen, with the mouse or by pickCurrent().
    signal picked(int index)

    function moveDown() {
        if (!popup.visible || rows.count === 0)
            return false;
        rows.currentIndex = Math.min(rows.currentIndex + 1, rows.count - 1);
        return true;
    }
    function moveUp() {
        if (!popup.visible || rows.count === 0)
            return false;
        rows.currentIndex = Math.max(rows.currentIndex - 1, -1);
        return true;
    }
    // Picks the current row; false when no row is current.
    function pickCurrent() {
        if (!popup.visible || rows.currentIndex < 0)
            return false;
        popup.picked(rows.currentIndex);
        return true;
    }
    // Chooses the side with room for the list and how long it may be.
    function place() {
        const overlay = popup.field.Overlay.overlay;
        if (!overlay)
            return;
        const top = popup.field.mapToItem(overlay, 0, 0).y;
        const below = overlay.height - top - popup.field.height - popup.gap - popup.edge;
        const over = top - popup.gap - popup.edge;
        const wanted = Math.min(popup.implicitHeight, popup.maximumHeight);
        popup.above = wanted > below && over > below;
        popup.room = Math.max(0, popup.above ? over : below);
    }

    objectName: "suggestionList"
    parent: popup.field
    width: Math.max(popup.field.width, 260)
    height: Math.min(popup.implicitHeight, popup.maximumHeight, popup.room)
    y: popup.above ? -popup.height - popup.gap : popup.field.height + popup.gap
    padding: 0
    focus: false
    closePolicy: Popup.NoAutoClose
    visible: popup.wanted && (popup.suggestions.busy || popup.suggestions.count > 0)
    onAboutToShow: popup.place()
    onImplicitHeightChanged: {
        if (popup.visible)
            popup.place();
    }
    Connections {
        target: popup.field.Overlay.overlay
        function onHeightChanged() {
            if (popup.visible)
                popup.place();
        }
    }

    // Not an elevation shadow, which the software renderer does not draw
    // and which would redraw the list through a layer at every answer.
    background: RaisedFrame {
        radius: 2
        elevation: 3
        borderColor: Colors.frame
    }

    contentItem: Item {
        implicitHeight: popup.suggestions.busy ? busy.implicitHeight + 16 : rows.contentHeight

        BusyIndicator {
            id: busy
            objectName: "suggestionProgress"
            anchors.centerIn: parent
            implicitWidth: 32
            implicitHeight: 32
            running: popup.suggestions.busy
            visible: running
        }
        ListView {
            id: rows
            objectName: "suggestionRows"
            anchors.fill: parent
            clip: true
            visible: !popup.suggestions.busy
            model: popup.suggestions
            currentIndex: -1
            boundsBehavior: Flickable.StopAtBounds
            // Rows are made as they scroll into view, not ahead: every
            // answer makes them anew, and it should be drawn at once.
            cacheBuffer: 0
            ScrollIndicator.vertical: ScrollIndicator {}
            Connections {
                target: popup.suggestions
                function onModelReset() {
                    rows.currentIndex = -1;
                }
            }
            // A plain row rather than an item delegate control: every answer
            // makes the rows anew, and a control with its ripple costs
            // several times as much to make.
            delegate: Rectangle {
                id: row
                required property int index
                required property string title
                required property string subtitle
                required property bool tanvira
                objectName: "suggestion"
                width: ListView.view.width
                implicitHeight: Math.max(40, line.implicitHeight + 12)
                color: row.ListView.isCurrentItem ? Colors.currentRow
                                                  : hover.hovered ? Colors.hoveredRow : "transparent"
                Accessible.role: Accessible.ListItem
                Accessible.name: row.title
                RowLayout {
                    id: line
                    anchors.fill: parent
                    anchors.leftMargin: popup.detailed ? 8 : 16
                    anchors.rightMargin: 16
                    spacing: 8
                    Icon {
                        visible: popup.detailed
                        name: row.tanvira ? "temple_hindu" : "temple_buddhist"
                        size: 20
                        color: Material.accent
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            Layout.fillWidth: true
                            text: row.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: popup.detailed && row.subtitle !== ""
                            text: row.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            color: Colors.mutedText
                            font.pixelSize: 12
                        }
                    }
                }
                HoverHandler {
                    id: hover
                }
                TapHandler {
                    onTapped: popup.picked(row.index)
                }
            }
        }
    }
}

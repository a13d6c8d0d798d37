pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Suvarkin

// The converter's read-only result in an outlined box: up to `maxLines`
// lines, then it scrolls. Each line of the result is its own selectable
// paragraph, built only when it scrolls into sight, so a result of a
// megabyte shows at once. Its menu offers copy and select-all only;
// select-all covers the whole result.
Rectangle {
    id: root
    required property Converter converter
    property int maxLines: 5
    property int fontPixelSize: Math.round(24 * ReaderSettings.textScale)
    // Select-all is on: every paragraph shows as selected and copy takes the
    // whole result.
    property bool allSelected: false
    // The paragraph holding the user's own selection, if any.
    property TextEdit selecting: null

    readonly property int padH: 12
    readonly property int padV: 10

    function copy() {
        if (allSelected)
            converter.copyResult();
        else if (selecting)
            selecting.copy();
    }

    function selectAll() {
        selecting = null;
        allSelected = true;
    }

    // The text shown, paragraph by paragraph, as far as it is built.
    function shownText(): string {
        const lines = [];
        for (let i = 0; i < list.count; ++i) {
            const line = list.itemAtIndex(i);
            lines.push(line ? line.text : "");
        }
        return lines.join("\n");
    }

    implicitWidth: 400
    implicitHeight: Math.min(Math.max(list.contentHeight, metrics.lineSpacing),
                             maxLines * metrics.lineSpacing) + 2 * padV
    radius: 4
    color: "transparent"
    border.width: 1
    border.color: Colors.areaOutline

    FontMetrics {
        id: metrics
        font.family: "Sanskrit2003"
        font.pixelSize: root.fontPixelSize
    }

    Connections {
        target: root.converter
        function onResultChanged() {
            root.allSelected = false;
            root.selecting = null;
        }
    }

    ListView {
        id: list
        objectName: "convertResultList"
        anchors.fill: parent
        anchors.leftMargin: root.padH
        anchors.rightMargin: root.padH
        anchors.topMargin: root.padV
        anchors.bottomMargin: root.padV
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.converter.paragraphs
        ScrollBar.vertical: ScrollBar {}

        delegate: TextEdit {
            id: line
            required property string paragraph
            width: ListView.view.width
            text: paragraph
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font.family: "Sanskrit2003"
            font.pixelSize: root.fontPixelSize
            color: root.Material.foreground
            selectionColor: root.Material.accentColor
            selectedTextColor: "white"
            Accessible.role: Accessible.StaticText
            Accessible.name: paragraph

            function showSelection() {
                if (root.allSelected)
                    selectAll();
                else if (root.selecting !== line)
                    deselect();
            }
            Component.onCompleted: showSelection()
            Connections {
                target: root
                function onAllSelectedChanged() { line.showSelection(); }
                function onSelectingChanged() { line.showSelection(); }
            }
            onSelectedTextChanged: {
                if (selectedText.length > 0 && !root.allSelected)
                    root.selecting = line;
            }
            TapHandler {
                acceptedButtons: Qt.LeftButton
                onPressedChanged: if (pressed && root.allSelected) {
                    root.allSelected = false;
                }
                onLongPressed: menu.popup(line, point.position.x, point.position.y)
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: (eventPoint, button) => menu.popup(line, eventPoint.position.x,
                                                             eventPoint.position.y)
            }
        }
    }

    TextSelectionMenu {
        id: menu
        objectName: root.objectName + "Menu"
        canCopy: root.allSelected || (root.selecting !== null && root.selecting.selectedText.length > 0)
        onCopyRequested: root.copy()
        onSelectAllRequested: root.selectAll()
    }
}

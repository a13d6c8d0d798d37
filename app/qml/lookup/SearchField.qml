pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Suvarkin

// The search field with its suggestion list. The list is open while the
// field has the focus; it shows a progress indicator while an answer is
// awaited and nothing when the answer is empty. Down/Up move through the
// rows, Enter picks the current row (or completes the editing), Escape
// closes the list until the next edit.
OutlinedTextField {
    id: field
    required property LookupController lookup
    property color textColor: "purple"
    property bool boldText: false
    // Closed by Escape; opens again with the next edit.
    property bool suppressed: false
    readonly property bool listShown: suggestionList.visible
    readonly property alias currentSuggestion: rows.currentIndex

    objectName: "searchField"
    Accessible.name: field.lookup.fieldLabel
    // The mode (fuzzy or exact IAST search) stays shown above the text.
    label: field.lookup.fieldLabel
    color: field.textColor
    font.bold: field.boldText
    inputMethodHints: Qt.ImhNoPredictiveText
    Component.onCompleted: field.text = field.lookup.searchText

    Connections {
        target: field.lookup
        function onSearchTextChanged() {
            if (field.text !== field.lookup.searchText)
                field.text = field.lookup.searchText
        }
    }

    onTextEdited: {
        field.suppressed = false
        field.lookup.textEdited(field.text)
    }
    onActiveFocusChanged: {
        if (field.activeFocus) {
            field.suppressed = false
            field.lookup.requestSuggestions()
        } else {
            field.lookup.dismissSuggestions()
        }
    }
    onAccepted: {
        if (suggestionList.visible && rows.currentIndex >= 0)
            field.lookup.pickSuggestion(rows.currentIndex)
        else
            field.lookup.editingComplete()
    }
    Keys.onDownPressed: {
        if (suggestionList.visible && rows.count > 0)
            rows.currentIndex = Math.min(rows.currentIndex + 1, rows.count - 1)
    }
    Keys.onUpPressed: {
        if (suggestionList.visible && rows.count > 0)
            rows.currentIndex = Math.max(rows.currentIndex - 1, -1)
    }
    Keys.onEscapePressed: (event) => {
        event.accepted = suggestionList.visible
        field.suppressed = true
    }

    Popup {
        id: suggestionList
        objectName: "suggestionList"
        y: field.height + 2
        width: Math.max(field.width, 260)
        padding: 0
        focus: false
        closePolicy: Popup.NoAutoClose
        visible: field.activeFocus && !field.suppressed
                 && (field.lookup.suggestionsLoading || field.lookup.suggestions.length > 0)
        // Not an elevation shadow, which would draw the list through an
        // extra layer at every change of its rows.
        background: RaisedFrame {
            radius: 2
            elevation: 3
            borderColor: "#d6d6d6"
        }

        contentItem: Item {
            implicitHeight: field.lookup.suggestionsLoading
                            ? busy.implicitHeight + 16
                            : Math.min(rows.contentHeight, 320)

            BusyIndicator {
                id: busy
                objectName: "suggestionProgress"
                anchors.centerIn: parent
                implicitWidth: 32
                implicitHeight: 32
                running: field.lookup.suggestionsLoading
                visible: running
            }
            ListView {
                id: rows
                objectName: "suggestionRows"
                anchors.fill: parent
                clip: true
                visible: !field.lookup.suggestionsLoading
                model: field.lookup.suggestions
                currentIndex: -1
                onModelChanged: rows.currentIndex = -1
                boundsBehavior: Flickable.StopAtBounds
                // Rows are made as they scroll into view, not ahead: every
                // answer makes them anew, and it should be drawn at once.
                cacheBuffer: 0
                ScrollIndicator.vertical: ScrollIndicator {}
                // A plain row rather than an item delegate control: every
                // answer makes the rows anew, and a control with its ripple
                // costs several times as much to make.
                delegate: Rectangle {
                    id: row
                    required property string modelData
                    required property int index
                    width: ListView.view.width
                    implicitHeight: 40
                    color: row.ListView.isCurrentItem ? "#1f000000"
                                                      : hover.hovered ? "#0f000000" : "transparent"
                    Accessible.role: Accessible.ListItem
                    Accessible.name: row.modelData
                    Label {
                        anchors.fill: parent
                        leftPadding: 16
                        rightPadding: 16
                        text: row.modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }
                    HoverHandler {
                        id: hover
                    }
                    TapHandler {
                        onTapped: field.lookup.pickSuggestion(row.index)
                    }
                }
            }
        }
    }
}

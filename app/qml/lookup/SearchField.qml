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
    id: searchField
    required property LookupController lookup
    property color textColor: "purple"
    property bool boldText: false
    // Closed by Escape; opens again with the next edit.
    property bool suppressed: false

    objectName: "searchField"
    Accessible.name: searchField.lookup.fieldLabel
    // The mode (fuzzy or exact IAST search) stays shown above the text.
    label: searchField.lookup.fieldLabel
    color: searchField.textColor
    font.bold: searchField.boldText
    inputMethodHints: Qt.ImhNoPredictiveText
    Component.onCompleted: searchField.text = searchField.lookup.searchText

    Connections {
        target: searchField.lookup
        function onSearchTextChanged() {
            if (searchField.text !== searchField.lookup.searchText)
                searchField.text = searchField.lookup.searchText
        }
    }

    onTextEdited: {
        searchField.suppressed = false
        searchField.lookup.textEdited(searchField.text)
    }
    onActiveFocusChanged: {
        if (searchField.activeFocus) {
            // The focus the screen gives the field at start asks for no
            // list: a click, a tab or typing does.
            searchField.suppressed = searchField.focusReason === Qt.OtherFocusReason
                || searchField.focusReason === Qt.ActiveWindowFocusReason
            searchField.lookup.requestSuggestions()
        } else {
            searchField.lookup.dismissSuggestions()
        }
    }
    onPressed: searchField.suppressed = false
    onAccepted: {
        if (!suggestionList.pickCurrent())
            searchField.lookup.editingComplete()
    }
    Keys.onDownPressed: suggestionList.moveDown()
    Keys.onUpPressed: suggestionList.moveUp()
    Keys.onEscapePressed: (event) => {
        event.accepted = suggestionList.visible
        searchField.suppressed = true
    }

    SuggestionPopup {
        id: suggestionList
        field: searchField
        suggestions: searchField.lookup.suggestions
        wanted: searchField.activeFocus && !searchField.suppressed
        onPicked: (index) => searchField.lookup.pickSuggestion(index)
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Suvarkin

// The search field with its suggestion list. The list is open while the
// field has the focus; it shows a progress indicator while an answer is
// awaited and nothing when the answer is empty.
LookupField {
    id: searchField
    required property LookupController lookup
    property color textColor: Colors.purple
    property bool boldText: false

    objectName: "searchField"
    Accessible.name: searchField.lookup.fieldLabel
    // The mode (fuzzy or exact IAST search) stays shown above the text.
    label: searchField.lookup.fieldLabel
    color: searchField.textColor
    font.bold: searchField.boldText
    inputMethodHints: Qt.ImhNoPredictiveText
    suggestions: searchField.lookup.suggestions
    quietFocus: true
    Component.onCompleted: searchField.text = searchField.lookup.searchText

    Connections {
        target: searchField.lookup
        function onSearchTextChanged() {
            if (searchField.text !== searchField.lookup.searchText)
                searchField.text = searchField.lookup.searchText
        }
    }

    onTextEdited: searchField.lookup.textEdited(searchField.text)
    onActiveFocusChanged: {
        if (searchField.activeFocus)
            searchField.lookup.requestSuggestions()
        else
            searchField.lookup.dismissSuggestions()
    }
    onPicked: (index) => searchField.lookup.pickSuggestion(index)
    onSubmitted: searchField.lookup.editingComplete()
}

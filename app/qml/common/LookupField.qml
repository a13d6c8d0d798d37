import QtQuick
import QtQuick.Controls
import Suvarkin

// A lookup field with its suggestion list (the home screens' search field
// and the word cards' "查单词"). Down/Up move through the rows, Enter picks
// the current row (`picked`) or else completes the editing (`submitted`),
// Escape closes the list until the next edit, a press or the next focus. The
// owner tells its controller of edits and focus through the field's own
// signals, and must not handle `accepted` itself.
OutlinedTextField {
    id: owner
    required property SuggestionModel suggestions
    // Rows with the temple icon and the subtitle (the word cards).
    property bool detailed: false
    property real listHeight: 320
    // Make the list only while the field has the focus: for fields made by
    // the screenful, most of which never show suggestions.
    property bool listWhileFocused: false
    // The focus the screen gives the field itself (at start, or when the
    // window is activated) opens no list: a click, a tab or typing does.
    property bool quietFocus: false
    // Closed by Escape; opens again with the next edit.
    property bool suppressed: false

    // A row was chosen, with the mouse or by Enter.
    signal picked(int index)
    // Enter with no row current.
    signal submitted()
    // Escape closed the list.
    signal dismissed()

    onTextEdited: owner.suppressed = false
    onPressed: owner.suppressed = false
    onActiveFocusChanged: {
        if (owner.activeFocus)
            owner.suppressed = owner.quietFocus
                && (owner.focusReason === Qt.OtherFocusReason
                    || owner.focusReason === Qt.ActiveWindowFocusReason)
    }
    onAccepted: {
        if (!(suggestionList.item?.pickCurrent() ?? false))
            owner.submitted()
    }
    Keys.onDownPressed: suggestionList.item?.moveDown()
    Keys.onUpPressed: suggestionList.item?.moveUp()
    Keys.onEscapePressed: (event) => {
        event.accepted = suggestionList.item?.visible ?? false
        owner.suppressed = true
        owner.dismissed()
    }

    // Unbound (no ComponentBehavior pragma in this file): the list is made
    // by the Loader inside whichever screen uses the field.
    Loader {
        id: suggestionList
        active: !owner.listWhileFocused || owner.activeFocus
        sourceComponent: SuggestionPopup {
            field: owner
            suggestions: owner.suggestions
            wanted: owner.activeFocus && !owner.suppressed
            detailed: owner.detailed
            maximumHeight: owner.listHeight
            onPicked: (index) => owner.picked(index)
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Suvarkin

// The result cards of the current search, made as they scroll into view.
// It can be dragged even when the cards do not fill it.
ListView {
    id: list
    required property LookupController lookup
    // How the cards are laid out (a FormFactor value).
    property int formFactor: FormFactor.Desktop

    objectName: "resultList"
    clip: true
    spacing: 10
    topMargin: 6
    bottomMargin: 16
    model: list.lookup.results
    boundsBehavior: Flickable.DragAndOvershootBounds
    ScrollBar.vertical: ScrollBar {}
    Accessible.name: "results"

    delegate: ResultCard {
        lookup: list.lookup
        formFactor: list.formFactor
        x: list.formFactor === FormFactor.Desktop ? 16 : 8
        width: list.width - 2 * x
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Suvarkin

// What a home screen shows under its count title once a search has run: the
// findings (readings, members, notes) and the result cards laid out for the
// screen's form factor. A tap on the cards leaves the search field.
ColumnLayout {
    id: block
    required property HomePage home
    // Room left and right of the findings.
    property real sideMargin: 16

    visible: !block.home.lookup.showWelcome
    spacing: 0

    LookupFindings {
        Layout.fillWidth: true
        Layout.leftMargin: block.sideMargin
        Layout.rightMargin: block.sideMargin
        Layout.topMargin: 6
        lookup: block.home.lookup
    }

    ResultList {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.topMargin: 6
        lookup: block.home.lookup
        formFactor: block.home.formFactor
        TapHandler {
            onTapped: block.home.leaveField()
        }
    }
}

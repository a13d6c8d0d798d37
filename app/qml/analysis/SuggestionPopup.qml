pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// The suggestion list under a word card's lookup field: a progress
// indicator while a query runs, else one row per dictionary entry (temple
// icon, "headword - (dictionary)", description). It shows nothing when
// there is nothing to show.
Popup {
    id: popup

    required property Item field
    required property WordSuggestions suggestions
    required property AnalysisController controller
    required property string recordId

    objectName: "suggestionPopup"
    parent: popup.field
    y: popup.field.height
    width: popup.field.width
    padding: 0
    visible: popup.suggestions.busy || popup.suggestions.count > 0
    closePolicy: Popup.NoAutoClose
    background: MenuFrame {}

    contentItem: Item {
        implicitHeight: popup.suggestions.busy ? busy.implicitHeight : Math.min(list.contentHeight, 300)
        BusyIndicator {
            id: busy
            objectName: "suggestionBusy"
            anchors.centerIn: parent
            visible: popup.suggestions.busy
            implicitWidth: 32
            implicitHeight: 32
        }
        ListView {
            id: list
            objectName: "suggestionList"
            anchors.fill: parent
            visible: !popup.suggestions.busy
            clip: true
            model: popup.suggestions
            delegate: ItemDelegate {
                id: row
                required property int index
                required property string title
                required property string subtitle
                required property bool tanvira
                objectName: "suggestion"
            focusPolicy: Qt.NoFocus // the lookup field keeps the focus, so the list stays
                Accessible.name: row.title
                width: ListView.view.width
                contentItem: RowLayout {
                    spacing: 8
                    Icon {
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
                            text: row.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            color: "#757575"
                            font.pixelSize: 12
                        }
                    }
                }
                onClicked: popup.controller.chooseSuggestion(popup.recordId, popup.suggestions, row.index)
            }
        }
    }
}

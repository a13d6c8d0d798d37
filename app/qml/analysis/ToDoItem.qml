pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// One word card: its record's title, the dictionary lookup with suggestions,
// the Devanagari line, the kept explanation and the seven attribute
// drop-downs. Every action goes to the controller by the record's id.
Pane {
    id: card

    required property AnalysisController controller
    required property string recordId
    required property string text
    required property string devanagariLine
    required property string lookupText
    required property string explanation
    required property var attributeIndexes

    objectName: "toDoItem"
    Accessible.name: card.text
    padding: 8
    // A drawn frame rather than an elevation shadow: a shadow is a layer
    // per card, and cards are made by the screenful. It is as tall as the
    // card's own content, while the grid makes every cell of a row as tall
    // as the row's tallest card.
    background: Rectangle {
        height: card.implicitHeight
        color: Colors.surface
        radius: 4
        border.color: Colors.cardFrame
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "cardTitle"
                Layout.fillWidth: true
                text: card.text
                textFormat: Text.PlainText
                font.bold: true
                font.pixelSize: Math.round(20 * ReaderSettings.textScale)
                color: Colors.strongText
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "deleteButton"
                Accessible.name: qsTr("删除")
                contentItem: Icon { name: "delete"; color: Material.color(Material.Red) }
                onClicked: card.controller.deleteToDoItem(card.recordId)
            }
        }

        LookupField {
            id: lookup
            objectName: "lookupField"
            Accessible.name: qsTr("查单词")
            Layout.fillWidth: true
            label: qsTr("查单词")
            text: card.lookupText
            suggestions: card.controller.suggestions
            detailed: true
            listHeight: 300
            // Most cards never show suggestions, and cards are made by the
            // screenful; one card's field has the focus at a time.
            listWhileFocused: true
            onTextEdited: {
                card.controller.editLookup(card.recordId, text);
                card.controller.suggestions.textEdited(text);
            }
            onActiveFocusChanged: activeFocus ? card.controller.suggestions.queryNow(text)
                                              : card.controller.suggestions.close()
            onDismissed: card.controller.suggestions.close()
            onPicked: (index) => card.controller.chooseSuggestion(card.recordId, index)
            // The field gives the focus up to the card: the card's focus
            // would hand it straight back to the field it last went to.
            onSubmitted: {
                // The typed text's readings, beside the card word's.
                if (text.trim() !== "")
                    offers.analyse(text, true);
                Qt.inputMethod.hide();
                lookup.focus = false;
            }

            // The readings this card's word offers (below the drop-downs).
            WordOffers {
                id: offers
                Component.onCompleted: offers.analyse(card.text, false)
            }
        }

        TextEdit {
            objectName: "devanagariLine"
            Accessible.name: qsTr("天城体")
            Layout.fillWidth: true
            text: card.devanagariLine
            color: Colors.text
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font.family: "sanskrit2003"
            font.pixelSize: Math.round(16 * ReaderSettings.textScale)
            font.bold: true
        }

        RowLayout {
            Layout.fillWidth: true
            OutlinedTextField {
                id: explanationField
                objectName: "explanationField"
                Accessible.name: qsTr("选中解释")
                Layout.fillWidth: true
                label: qsTr("选中解释")
                text: card.explanation
                inputMethodHints: Qt.ImhNoPredictiveText
                onTextEdited: card.controller.editExplanation(card.recordId, text)
                // A description filled in from a suggestion shows from its start.
                onTextChanged: {
                    if (!activeFocus)
                        cursorPosition = 0;
                }
            }
            ToolButton {
                objectName: "clearExplanation"
                Accessible.name: qsTr("清除解释")
                contentItem: Icon { name: "clear"; color: Material.color(Material.Red) }
                onClicked: card.controller.clearExplanation(card.recordId)
            }
        }

        // The controller's two rows of attribute drop-downs.
        Repeater {
            model: card.controller ? card.controller.attributeRows : []
            delegate: RowLayout {
                id: attributeRow
                required property var modelData
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: attributeRow.modelData
                    delegate: DropDown {
                        id: attributeBox
                        required property var modelData
                        objectName: "attribute" + modelData.position
                        Accessible.name: modelData.name
                        Layout.fillWidth: true
                        // Shares of the row by the widest value of each,
                        // so every value shows whole on a phone's card.
                        Layout.preferredWidth: attributeBox.implicitWidth
                        leftPadding: 6
                        textInset: 0
                        flat: true
                        model: attributeBox.modelData.displays
                        currentIndex: card.attributeIndexes[attributeBox.modelData.position] ?? -1
                        font.pixelSize: 16
                        Material.foreground: Material.Red
                        onActivated: (chosen) => card.controller.chooseAttribute(card.recordId, attributeBox.modelData.position, chosen)
                    }
                }
            }
        }

        // The readings of the card's word (or of the lookup field's text):
        // the student picks one to set the drop-downs; nothing is set unasked.
        Flow {
            objectName: "inflectionOffers"
            visible: offers.offers.length > 0
            Layout.fillWidth: true
            spacing: 4
            Label {
                height: 32
                verticalAlignment: Text.AlignVCenter
                text: qsTr("读法：")
                textFormat: Text.PlainText
            }
            Repeater {
                model: offers.offers
                delegate: Button {
                    id: offer
                    required property string modelData
                    required property int index
                    objectName: "inflectionOffer"
                    Accessible.name: offer.modelData
                    flat: true
                    topInset: 0
                    bottomInset: 0
                    height: 32
                    contentItem: Text {
                        text: offer.modelData
                        textFormat: Text.PlainText
                        font.family: "sanskrit2003"
                        color: Colors.link
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: card.controller.chooseOffer(card.recordId, offers, offer.index)
                }
            }
        }
    }
}

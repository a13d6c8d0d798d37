pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin

// What the lookup found beside the entries, under the count title: how the
// text was read, the meaning index's progress while it is built, the
// "您要找的是" headwords, one card per stem of a declined form, each
// opening that stem's entries, and when nothing at all was found the offer
// to search the glosses instead.
ColumnLayout {
    id: findings
    required property LookupController lookup

    objectName: "lookupFindings"
    spacing: 6
    // A layout in a layout fills the height by default: this one takes only
    // what its lines need, and the result list below takes the rest.
    Layout.fillHeight: false

    Label {
        objectName: "readingNote"
        visible: text !== ""
        Layout.fillWidth: true
        text: findings.lookup.readingNote
        textFormat: Text.PlainText
        color: Colors.noteText
        wrapMode: Text.Wrap
        Accessible.name: text
    }

    ProgressBar {
        objectName: "indexProgress"
        visible: findings.lookup.indexProgress >= 0
        Layout.fillWidth: true
        value: Math.max(0, findings.lookup.indexProgress)
        Accessible.name: qsTr("释义索引")
    }

    Flow {
        objectName: "caseCandidates"
        visible: findings.lookup.caseCandidates.length > 0
        Layout.fillWidth: true
        spacing: 6
        Label {
            height: 36
            verticalAlignment: Text.AlignVCenter
            text: qsTr("您要找的是")
            textFormat: Text.PlainText
        }
        Repeater {
            model: findings.lookup.caseCandidates
            delegate: Button {
                id: candidate
                required property string modelData
                required property int index
                objectName: "caseCandidate"
                flat: true
                highlighted: true
                Accessible.name: candidate.modelData
                contentItem: Text {
                    text: candidate.modelData
                    textFormat: Text.PlainText
                    font.family: "Sanskrit2003"
                    color: candidate.Material.accentColor
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: findings.lookup.pickCandidate(candidate.index)
            }
        }
    }

    // A button as the screen's other buttons are: raised and as wide as its
    // text.
    RaisedButton {
        id: meaningOffer
        objectName: "meaningOffer"
        visible: findings.lookup.meaningOffer !== ""
        highlighted: true
        Accessible.name: findings.lookup.meaningOffer
        // The typed text is shown as typed, never as markup or a mnemonic.
        contentItem: Text {
            text: findings.lookup.meaningOffer
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: meaningOffer.font
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: findings.lookup.searchMeaning()
    }

    Repeater {
        model: findings.lookup.inflectionCards
        delegate: ItemDelegate {
            id: card
            required property string modelData
            required property int index
            readonly property bool shown: card.index === findings.lookup.shownReading
            readonly property var members: findings.lookup.readingMembers(card.index)
            objectName: "inflectionCard"
            Layout.fillWidth: true
            Accessible.name: card.modelData
            background: RaisedFrame {
                radius: 4
                elevation: 1
                color: card.down ? Colors.pressed : Colors.surface
                borderWidth: card.shown ? 2 : 1
                borderColor: card.shown ? Colors.link : Colors.edge
            }
            contentItem: ColumnLayout {
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: card.modelData
                    textFormat: Text.PlainText
                    font.family: "Sanskrit2003"
                    font.bold: card.shown
                    wrapMode: Text.Wrap
                    color: Colors.link
                }
                // A compound's members, each searched by a tap.
                Flow {
                    objectName: "compoundMembers"
                    visible: card.members.length > 0
                    Layout.fillWidth: true
                    spacing: 6
                    Repeater {
                        model: card.members
                        delegate: Button {
                            id: member
                            required property string modelData
                            required property int index
                            objectName: "compoundMember"
                            flat: true
                            highlighted: true
                            Accessible.name: member.modelData
                            // IAST keeps its letter case: no button capitals.
                            contentItem: Text {
                                text: member.modelData
                                textFormat: Text.PlainText
                                font.family: "Sanskrit2003"
                                font.underline: true
                                color: member.Material.accentColor
                                verticalAlignment: Text.AlignVCenter
                            }
                            onClicked: findings.lookup.openMember(card.index, member.index)
                        }
                    }
                }
            }
            onClicked: findings.lookup.openStem(card.index)
        }
    }

    // A line of several words: one row per word, each opening its entries.
    Repeater {
        model: findings.lookup.sentenceRows
        delegate: ItemDelegate {
            id: row
            required property string modelData
            required property int index
            objectName: "sentenceRow"
            Layout.fillWidth: true
            Accessible.name: row.modelData
            background: RaisedFrame {
                radius: 4
                elevation: 1
                color: row.down ? Colors.pressed : Colors.surface
            }
            contentItem: Text {
                text: row.modelData
                textFormat: Text.PlainText
                font.family: "Sanskrit2003"
                wrapMode: Text.Wrap
                color: Colors.link
            }
            onClicked: findings.lookup.openSentenceWord(row.index)
        }
    }

    Label {
        objectName: "resultsNote"
        visible: text !== ""
        Layout.fillWidth: true
        text: findings.lookup.resultsNote
        textFormat: Text.PlainText
        font.family: "Sanskrit2003"
        color: Colors.noteText
        wrapMode: Text.Wrap
        Accessible.name: text
    }
}

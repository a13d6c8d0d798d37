pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Suvarkin
import "../user/ListOpening.js" as ListOpening

// The grammar analysis screen: a sentence becomes word cards; the document
// drop-down generates the analysis document and opens it in the editor. The
// controller holds the state and saves it as the student works ("我的分析");
// this page lives as long as it is on the stack.
Page {
    id: page

    // One column of cards on phones, two on desktops.
    property int formFactor: AppShell.formFactor
    // A saved analysis to reopen when the page opens ("我的分析").
    property real openId: 0
    // Show what the screen held when it was last left (the home screen's
    // entry; tests start afresh).
    property bool resume: false
    readonly property AnalysisController controller: analysis

    objectName: "singleAnalysis"

    AnalysisController {
        id: analysis
        formFactor: page.formFactor
        onDocumentReady: (document) => page.StackView.view.push(editorComponent, {analysisText: document})
        onNoWords: (title, message) => alert.show(title, message)
        onDeclensionReady: (title, html) => declension.show(title, html)
        onConfirmReanalysis: (title, message) => reanalyse.ask(title, message, qsTr("重新分析"))
        onReopened: (sentence) => sentenceField.text = sentence
    }

    function openSavedList() {
        ListOpening.openList(page.StackView.view, UserList.Analyses, entry => analysis.openSaved(entry.id))
    }

    Component {
        id: editorComponent
        AnalysisEditor {}
    }

    // Takes the focus from whatever field holds it (the page itself would
    // hand it back to the field it last gave it to) and closes the keyboard.
    function dismissKeyboard() {
        Qt.inputMethod.hide();
        focusSink.forceActiveFocus();
    }

    Item {
        id: focusSink
        objectName: "focusSink"
    }

    Component.onCompleted: {
        dismissKeyboard();
        if (page.openId > 0)
            analysis.openSaved(page.openId);
        else if (page.resume)
            analysis.resume();
    }
    // Leaving the screen keeps what the autosave has not written yet.
    Component.onDestruction: analysis.saveNow()

    header: BackToolBar {
        title: qsTr("语法分析")
        IconButton {
            objectName: "savedAnalysesButton"
            iconName: "folder_open"
            iconColor: "white"
            toolTip: qsTr("我的分析")
            onClicked: page.openSavedList()
        }
        ToolButton {
            id: grammarMenuButton
            objectName: "grammarMenuButton"
            Accessible.name: qsTr("语法菜单")
            // The icon alone says little: the tables are named beside it.
            contentItem: RowLayout {
                spacing: 4
                Icon { name: "translate"; color: "white"; size: 20 }
                Label {
                    text: qsTr("变格表")
                    textFormat: Text.PlainText
                    color: "white"
                }
            }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("语法菜单")
            onClicked: grammarMenu.open()

            Menu {
                id: grammarMenu
                objectName: "grammarMenu"
                y: grammarMenuButton.height
                background: MenuFrame {}
                Repeater {
                    model: analysis.declensionMenu
                    delegate: MenuItem {
                        required property int index
                        required property string modelData
                        objectName: "declension" + index
                        Accessible.name: modelData
                        text: modelData
                        onTriggered: analysis.showDeclension(index)
                    }
                }
            }
        }
    }

    background: Rectangle {
        color: Colors.surface
        Image {
            anchors.fill: parent
            source: "qrc:/assets/ganesha.png"
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: 1024
            opacity: 0.1
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            OutlinedTextField {
                id: sentenceField
                objectName: "sentenceField"
                Accessible.name: qsTr("语法分析")
                Layout.preferredWidth: 220
                label: qsTr("语法分析")
                placeholderText: qsTr("输入 iast 梵语")
                rightPadding: clearSentence.width
                onTextEdited: analysis.setSentenceText(text)
                onAccepted: {
                    analysis.analyse();
                    page.dismissKeyboard();
                }
                ToolButton {
                    id: clearSentence
                    objectName: "clearSentence"
                    Accessible.name: qsTr("清除句子")
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: sentenceField.topInset / 2
                    contentItem: Icon { name: "clear"; color: Material.color(Material.Red) }
                    onClicked: {
                        sentenceField.clear();
                        analysis.clearText();
                    }
                }
            }
            Item { implicitWidth: 12 }
            LabeledSwitch {
                label: qsTr("汉译梵")
                switchName: "hyfSwitch"
                checked: analysis.hyf
                onFlipped: analysis.hyf = !analysis.hyf
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            RaisedButton {
                objectName: "analyseButton"
                Accessible.name: qsTr("语法分析")
                text: qsTr("语法分析")
                onClicked: {
                    analysis.analyse();
                    page.dismissKeyboard();
                }
            }
            RaisedButton {
                objectName: "addWordButton"
                Accessible.name: qsTr("添加单词")
                text: qsTr("添加单词")
                onClicked: {
                    addWord.open();
                    Qt.inputMethod.hide();
                }
            }
            DropDown {
                id: docBox
                objectName: "docOptions"
                Accessible.name: qsTr("生成文档")
                model: analysis.docOptions
                displayText: analysis.docScriptText
                currentIndex: analysis.docScriptIndex
                onActivated: (index) => analysis.chooseDocOption(index)
                // Plain labels: a button's text would take the "&" of
                // "拉丁&天城" for a mnemonic.
                delegate: ItemDelegate {
                    id: option
                    background: RowHighlight { control: option }
                    required property int index
                    required property string modelData
                    objectName: "docOption" + index
                    Accessible.name: modelData
                    width: ListView.view.width
                    highlighted: docBox.highlightedIndex === index
                    contentItem: Label {
                        text: option.modelData
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }

        Label {
            objectName: "sentenceLine"
            Layout.fillWidth: true
            text: analysis.sentence
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 20
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Colors.divider
        }

        // Built lazily: only the cards on screen exist, so a sentence of
        // thousands of words stays responsive.
        TableView {
            id: cardArea
            objectName: "cardArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            reuseItems: false
            columnSpacing: 4
            rowSpacing: 4
            boundsBehavior: Flickable.StopAtBounds
            model: analysis.cards
            columnWidthProvider: () => (cardArea.width - cardArea.columnSpacing * (analysis.cardColumns - 1)) / analysis.cardColumns
            onWidthChanged: forceLayout()
            // A phone scrolls by flicking: a thin indicator in the cards'
            // padding leaves the drop-downs' arrows free, where a scroll bar
            // would lie over them.
            ScrollBar.vertical: ScrollBar {
                objectName: "cardScrollBar"
                visible: analysis.formFactor !== FormFactor.Phone
            }
            ScrollIndicator.vertical: ScrollIndicator {
                objectName: "cardScrollIndicator"
                visible: analysis.formFactor === FormFactor.Phone
            }

            function relayoutSoon() {
                Qt.callLater(cardArea.forceLayout);
            }

            delegate: ToDoItem {
                required property bool present
                controller: analysis
                visible: present
                implicitHeight: present ? implicitContentHeight + topPadding + bottomPadding : 0
                onImplicitHeightChanged: cardArea.relayoutSoon()
            }
        }
    }

    // The last deletion, re-analysis or card change, with its undo.
    UndoBar {
        target: analysis
    }

    ConfirmDialog {
        id: reanalyse
        onConfirmed: analysis.analyse(true)
    }

    AddWordDialog {
        id: addWord
        controller: analysis
    }

    MessageAlert {
        id: alert
    }

    DeclensionAlert {
        id: declension
    }
}

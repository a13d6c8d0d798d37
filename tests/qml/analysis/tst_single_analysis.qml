pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Suvarkin

// The grammar analysis screen as a user drives it: a sentence becomes cards
// in one or two columns, a suggestion is picked on a card, documents open in
// the editor, the editor copies, and the grammar menu shows a table.
Item {
    id: root
    width: 900
    height: 1300 // three cards in one column are on screen (cards are built lazily)

    Component {
        id: stackComponent
        StackView {
            anchors.fill: parent
        }
    }
    Component {
        id: screenComponent
        SingleAnalysis {}
    }
    // A lookup field at a given height with its suggestion list.
    Component {
        id: fieldProbe
        Item {
            id: probe
            property real fieldY: 0
            readonly property TextField field: probeField
            readonly property SuggestionPopup popup: probePopup
            anchors.fill: parent
            AnalysisController {
                id: probeController
            }
            TextField {
                id: probeField
                y: probe.fieldY
                width: 300
            }
            SuggestionPopup {
                id: probePopup
                field: probeField
                suggestions: probeController.suggestions
                detailed: true
            }
        }
    }
    // Reads the clipboard back as a user's paste would.
    Component {
        id: pasteTarget
        TextEdit {}
    }

    TestCase {
        id: test
        name: "SingleAnalysis"
        when: windowShown

        property StackView stack
        property SingleAnalysis screen

        function init() {
            test.stack = createTemporaryObject(stackComponent, root);
            test.screen = test.stack.push(screenComponent);
            verify(test.screen);
            tryCompare(test.stack, "busy", false);
        }

        function child(name, parent) {
            const item = findChild(parent === undefined ? test.screen : parent, name);
            verify(item, name);
            return item;
        }

        function typeText(item, text) {
            item.forceActiveFocus();
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }

        function cards() {
            const area = child("cardArea");
            const found = [];
            const cells = area.contentItem.children;
            for (let i = 0; i < cells.length; ++i) {
                if (cells[i].objectName === "toDoItem" && cells[i].visible)
                    found.push(cells[i]);
            }
            return found.sort((a, b) => a.y - b.y || a.x - b.x);
        }

        function clipboardText() {
            const edit = createTemporaryObject(pasteTarget, root);
            edit.paste();
            return edit.text;
        }

        function analyse(sentence) {
            typeText(child("sentenceField"), sentence);
            keyClick(Qt.Key_Return);
            tryCompare(test.screen.controller.records, "count", sentence.split(" ").length);
        }

        function test_sentenceToCards_data() {
            return [
                {tag: "desktop: two columns", formFactor: FormFactor.Desktop, columns: 2},
                {tag: "phone: one column", formFactor: FormFactor.Phone, columns: 1},
            ];
        }
        function test_sentenceToCards(data) {
            test.screen.formFactor = data.formFactor;
            typeText(child("sentenceField"), "Rama gacchati vanam");
            compare(child("sentenceLine").text, "rama gacchati vanam");
            compare(test.screen.controller.records.count, 0); // typing alone makes no card
            keyClick(Qt.Key_Return);
            tryCompare(test.screen.controller.records, "count", 3);
            waitForRendering(test.screen);

            const shown = cards();
            compare(shown.map(c => c.text).join(" "), "rama gacchati vanam");
            const area = child("cardArea");
            const width = (area.width - 4 * (data.columns - 1)) / data.columns;
            for (const card of shown)
                fuzzyCompare(card.width, width, 1);
            compare(new Set(shown.map(c => c.x)).size, data.columns);
            if (data.columns === 2) { // list order, left to right
                compare(shown[0].y, shown[1].y);
                verify(shown[1].x > shown[0].x);
                verify(shown[2].y >= shown[0].y + shown[0].height + 4);
            }

            // "添加单词" adds a card as typed; deleting a card keeps the others.
            mouseClick(child("addWordButton"));
            const dialog = child("addWordDialog");
            tryCompare(dialog, "opened", true);
            mouseClick(findChild(dialog.footer, "addWordOk")); // empty: stays open
            verify(dialog.opened);
            typeText(findChild(dialog.contentItem.parent, "newWordField"), "Deva");
            keyClick(Qt.Key_Return);
            tryCompare(dialog, "visible", false);
            tryCompare(test.screen.controller.records, "count", 4);
            waitForRendering(test.screen);
            mouseClick(child("deleteButton", cards()[1]));
            tryCompare(test.screen.controller.records, "count", 3);
            waitForRendering(test.screen);
            compare(cards().map(c => c.text).join(" "), "rama vanam Deva");
        }

        // Enter in the sentence field and in a card's lookup field takes the
        // focus away: the next keys no longer go to the old text.
        function test_enterTakesTheFocusAway() {
            const sentence = child("sentenceField");
            typeText(sentence, "rama");
            keyClick(Qt.Key_Return);
            tryCompare(test.screen.controller.records, "count", 1);
            verify(!sentence.activeFocus);
            keyClick("x");
            compare(sentence.text, "rama");
            waitForRendering(test.screen);

            const lookup = child("lookupField", cards()[0]);
            typeText(lookup, "ga");
            keyClick(Qt.Key_Return);
            verify(!lookup.activeFocus);
            keyClick("x");
            compare(lookup.text, "ga");
        }

        // The fields are outlined and carry their labels on the outline,
        // also while they hold text.
        function test_fieldLabels() {
            const sentence = child("sentenceField");
            typeText(sentence, "rama");
            keyClick(Qt.Key_Return);
            tryCompare(test.screen.controller.records, "count", 1);
            waitForRendering(test.screen);
            const card = cards()[0];
            const fields = [[sentence, "语法分析"], [child("lookupField", card), "查单词"],
                            [child("explanationField", card), "选中解释"]];
            for (const [field, label] of fields) {
                const caption = child(field.objectName + "Label", field);
                verify(caption.visible, label);
                compare(caption.text, label);
                compare(field.background.border.width, 1);
            }
        }

        // On a phone's card every value of the seven drop-downs shows whole.
        function test_attributeValuesShowWhole() {
            test.stack.anchors.fill = undefined;
            test.stack.width = 400;
            test.screen.formFactor = FormFactor.Phone;
            test.screen.controller.addToDoItem("gacchati");
            tryCompare(test.screen.controller.records, "count", 1);
            waitForRendering(test.screen);
            const card = cards()[0];
            for (let attribute = 0; attribute < 7; ++attribute) {
                const box = child("attribute" + attribute, card);
                for (let i = 0; i < box.count; ++i) {
                    box.currentIndex = i;
                    verify(!box.contentItem.truncated, box.displayText + " is cut");
                }
            }
            // The card area's scroll mark lies beside the arrows, not on them.
            const area = child("cardArea");
            const mark = child("cardScrollIndicator");
            verify(mark.visible);
            verify(!child("cardScrollBar").visible);
            const markLeft = mark.x + mark.leftPadding;
            for (let attribute = 0; attribute < 7; ++attribute) {
                const arrow = child("attribute" + attribute, card).indicator;
                const arrowRight = arrow.mapToItem(area, arrow.width, 0).x;
                verify(arrowRight <= markLeft, "arrow of attribute " + attribute + " under the scroll mark");
            }
        }

        // Cards of one row are each as tall as their own content.
        function test_cardsKeepTheirHeights() {
            test.screen.formFactor = FormFactor.Desktop;
            const controller = test.screen.controller;
            controller.addToDoItem("rama");
            controller.addToDoItem(Array(30).fill("deva").join(" ")); // a long Devanagari line
            tryCompare(controller.records, "count", 2);
            waitForRendering(test.screen);
            const shown = cards();
            compare(shown[0].y, shown[1].y);
            verify(shown[1].implicitHeight > shown[0].implicitHeight + 10);
            for (const card of shown)
                fuzzyCompare(card.background.height, card.implicitHeight, 1);
        }

        function test_suggestionPicked() {
            analyse("rama");
            waitForRendering(test.screen);
            const card = cards()[0];
            const lookup = child("lookupField", card);
            mouseClick(lookup);
            typeText(lookup, "ra");
            const popup = findChild(card, "suggestionList");
            tryCompare(popup, "visible", true);
            const list = findChild(popup.contentItem, "suggestionRows");
            tryCompare(list, "count", 2);
            waitForRendering(list);
            const first = findChild(list.contentItem, "suggestion");
            compare(first.title, "rāma - (Tanvira)");
            mouseClick(first);

            const records = test.screen.controller.records;
            tryCompare(child("explanationField", cards()[0]), "text", "罗摩。");
            compare(child("lookupField", cards()[0]).text, "rāma");
            verify(child("devanagariLine", cards()[0]).text.endsWith(" 罗摩。"));
            compare(records.data(records.index(0, 0), RecordsModel.SelectedDescRole), "");

            // Typing in the explanation keeps the whole text; clearing keeps the last edit.
            const explanation = child("explanationField", cards()[0]);
            compare(explanation.cursorPosition, 0); // a filled-in text shows from its start
            explanation.forceActiveFocus();
            keyClick(Qt.Key_End);
            keyClick(Qt.Key_Backspace);
            compare(records.data(records.index(0, 0), RecordsModel.SelectedDescRole), "罗摩");
            mouseClick(child("clearExplanation", cards()[0]));
            compare(child("explanationField", cards()[0]).text, "");
            compare(records.data(records.index(0, 0), RecordsModel.SelectedDescRole), "罗摩");
        }

        // Escape closes a card's entry list; the next edit opens it again.
        function test_escapeClosesTheEntryList() {
            analyse("rama");
            waitForRendering(test.screen);
            const card = cards()[0];
            const lookup = child("lookupField", card);
            mouseClick(lookup);
            typeText(lookup, "ra");
            const popup = findChild(card, "suggestionList");
            tryCompare(popup, "visible", true);
            keyClick(Qt.Key_Escape);
            tryCompare(popup, "visible", false);
            verify(lookup.activeFocus);
            typeText(lookup, "m");
            tryCompare(popup, "visible", true);
        }

        function test_keyboardPicksASuggestion() {
            analyse("rama");
            waitForRendering(test.screen);
            const lookup = child("lookupField", cards()[0]);
            mouseClick(lookup);
            typeText(lookup, "ra");
            const popup = child("suggestionList", cards()[0]);
            tryCompare(popup, "visible", true);
            tryCompare(popup.suggestions, "count", 2);
            compare(popup.currentIndex, -1);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Up);
            compare(popup.currentIndex, 0);
            keyClick(Qt.Key_Return);
            tryCompare(child("explanationField", cards()[0]), "text", "罗摩。");
            compare(child("lookupField", cards()[0]).text, "rāma");
        }

        function test_suggestionListFitsTheWindow_data() {
            return [
                {tag: "room below: under the field", fieldY: 100, above: false},
                {tag: "at the bottom: above the field", fieldY: root.height - 60, above: true},
            ];
        }
        function test_suggestionListFitsTheWindow(data) {
            const probe = createTemporaryObject(fieldProbe, root, {fieldY: data.fieldY});
            probe.field.forceActiveFocus();
            probe.popup.suggestions.queryNow("%");
            tryCompare(probe.popup.suggestions, "count", 4);
            tryCompare(probe.popup, "opened", true);
            compare(probe.popup.above, data.above);
            const top = probe.field.mapToItem(root, 0, probe.popup.y).y;
            verify(top >= 0, "starts inside the window");
            verify(top + probe.popup.height <= root.height, "ends inside the window");
            // It does not cover the field it serves.
            const fieldTop = probe.field.mapToItem(root, 0, 0).y;
            verify(top >= fieldTop + probe.field.height || top + probe.popup.height <= fieldTop);
        }

        function test_attributeResetShown() {
            analyse("gacchati");
            waitForRendering(test.screen);
            const partOfSpeech = child("attribute0", cards()[0]);
            partOfSpeech.activated(4); // 动词①
            compare(child("attribute3", cards()[0]).currentIndex, 0); // case emptied
            compare(child("attribute4", cards()[0]).currentText, "陈述语气");
            compare(child("attribute6", cards()[0]).currentText, "第三人称");
        }

        // A verb card offers its reading; picking it sets the drop-downs and
        // the explanation stays; nothing was set before the pick.
        function test_verbReadingSetsTheCard() {
            analyse("gacchati");
            waitForRendering(test.screen);
            const card = cards()[0];
            compare(child("attribute0", card).currentText, "名词");
            tryVerify(() => findChild(card, "inflectionOffer") !== null);
            const offer = findChild(card, "inflectionOffer");
            compare(offer.Accessible.name, "gam 陈 主 三 单");
            waitForRendering(test.screen);
            mouseClick(offer);
            compare(child("attribute0", cards()[0]).currentText, "动词①");
            compare(child("attribute1", cards()[0]).currentIndex, 0); // no gender
            compare(child("attribute2", cards()[0]).currentText, "单");
            compare(child("attribute3", cards()[0]).currentIndex, 0); // no case
            compare(child("attribute4", cards()[0]).currentText, "陈述语气");
            compare(child("attribute5", cards()[0]).currentText, "主动");
            compare(child("attribute6", cards()[0]).currentText, "第三人称");
        }

        function test_documents_data() {
            return [
                {tag: "Sanskrit to Chinese", hyf: false, option: 1, start: "梵语(天城体/悉昙体)"},
                {tag: "Chinese to Sanskrit", hyf: true, option: 3, start: "汉译梵:"},
            ];
        }
        function test_documents(data) {
            analyse("rama gacchati");
            if (data.hyf)
                mouseClick(child("hyfSwitch"));
            compare(test.screen.controller.hyf, data.hyf);
            const docBox = child("docOptions");
            docBox.activated(data.option);
            tryCompare(test.stack, "depth", 2);
            tryCompare(test.stack, "busy", false);
            const editor = test.stack.currentItem;
            compare(editor.objectName, "analysisEditor");
            const text = child("documentText", editor).text;
            verify(text.startsWith(data.start), text);
            verify(text.includes("rama"));
            compare(docBox.displayText, docBox.textAt(data.option));

            // Back: the screen is as it was.
            mouseClick(child("editorBack", editor));
            tryCompare(test.stack, "depth", 1);
            compare(test.screen.controller.records.count, 2);
        }

        function test_noWordsAlert() {
            const docBox = child("docOptions");
            docBox.activated(2);
            const alert = child("messageAlert");
            tryCompare(alert, "opened", true);
            compare(alert.title, "提示");
            compare(alert.message, "生成语法分析模板前, 请至少添加一个单词");
            compare(docBox.displayText, "天城");
            compare(test.stack.depth, 1);
            mouseClick(findChild(alert.footer, "alertOk"));
            tryCompare(alert, "visible", false);
        }

        function test_editorCopiesTheEditedText() {
            analyse("rama");
            child("docOptions").activated(1);
            tryCompare(test.stack, "depth", 2);
            tryCompare(test.stack, "busy", false);
            const editor = test.stack.currentItem;
            const area = child("documentText", editor);
            area.forceActiveFocus();
            area.cursorPosition = 0;
            keyClick("X");
            area.select(0, 3); // a selection does not limit the copy
            mouseClick(child("copyDocument", editor));
            compare(clipboardText(), area.text);
            verify(clipboardText().startsWith("X梵语"));
            const alert = child("infoAlert", editor);
            tryCompare(alert, "opened", true);
            compare(alert.message, "分析文档内容复制到剪贴板,请打开文本编辑软件粘贴");
        }

        function test_declensionTable() {
            mouseClick(child("grammarMenuButton"));
            const menu = child("grammarMenu");
            tryCompare(menu, "opened", true);
            const first = findChild(menu.contentItem, "declension0");
            compare(first.text, "a 多音 阳  ");
            mouseClick(first);
            const alert = child("declensionAlert");
            tryCompare(alert, "opened", true);
            compare(alert.title, "a 多音 阳 (deva - 天神)");
            compare(alert.width, 340);
            verify(alert.html.includes("<td>devaḥ</td>"));
            const table = findChild(alert.contentItem, "declensionTable");
            verify(table.implicitHeight > 40);
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Suvarkin

// The converter screen as a user drives it: typing, both buttons, the
// confirmation alert, the read-only result and the back button.
Item {
    id: root
    width: 800
    height: 640

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {
            objectName: "home"
        }
    }

    Component {
        id: pageComponent
        ConvertPage {}
    }

    TestCase {
        name: "ConvertPage"
        when: windowShown

        property var page

        function init() {
            probe.setClipboardText("unchanged");
            page = stack.push(pageComponent, {}, StackView.Immediate);
            waitForRendering(page);
        }

        function cleanup() {
            tryCompare(stack, "busy", false);
            stack.pop(null, StackView.Immediate);
            page = null;
        }

        function item(name) {
            const found = findChild(page, name);
            verify(found, "no " + name);
            return found;
        }

        function typeInput(text) {
            const area = item("convertInputArea");
            mouseClick(area);
            verify(area.activeFocus, "the input takes the focus when clicked");
            area.remove(0, area.length);
            area.insert(0, text); // as typed, line breaks included
        }

        function press(name) {
            mouseClick(item(name));
        }

        // Presses "拉丁转天城" and waits until a short result has all its
        // lines laid out (the page's layout settles before the next frame).
        function convert() {
            press("convertButton");
            const list = item("convertResultList");
            tryVerify(() => list.count === 0 || list.count > 5
                      || list.itemAtIndex(list.count - 1) !== null);
        }

        function test_opens_empty_without_focus() {
            compare(item("convertInputArea").text, "");
            compare(item("convertResult").shownText(), "");
            verify(!item("convertInputArea").activeFocus);
        }

        function test_buttons_data() {
            return [
                { tag: "convert a sentence", input: "tat tvam asi",
                  result: "तत् त्वम् असि" },
                { tag: "surrounding line breaks and spaces trimmed", input: "\n  deva \n",
                  result: "देव" },
                { tag: "inner line breaks kept", input: "rāmaḥ\ndeva",
                  result: "रामः\nदेव" },
                { tag: "empty input", input: "", result: "" },
            ];
        }

        function test_buttons(data) {
            typeInput(data.input);
            convert();
            compare(item("convertResult").shownText(), data.result);
            verify(!item("convertInputArea").activeFocus, "focus removed after converting");

            typeInput(data.input);
            press("copyButton");
            compare(probe.clipboardText(), data.result);
            verify(!item("convertInputArea").activeFocus, "focus removed after copying");
            const alert = item("infoAlert");
            tryCompare(alert, "opened", true);
            compare(findChild(alert.contentItem, "infoAlertTitle").text, "信息");
            compare(findChild(alert.contentItem, "infoAlertMessage").text,
                    "分析文档内容复制到剪贴板,请打开文本编辑软件粘贴");
            mouseClick(findChild(alert.contentItem, "infoAlertOk"));
            tryCompare(alert, "visible", false);
        }

        function test_copy_without_converting_leaves_result_empty() {
            typeInput("deva");
            press("copyButton");
            compare(probe.clipboardText(), "देव");
            compare(item("convertResult").shownText(), "");
        }

        function test_copy_after_editing_copies_the_edited_input() {
            typeInput("deva");
            convert();
            typeInput("rāmaḥ");
            press("copyButton");
            compare(probe.clipboardText(), "रामः");
            compare(item("convertResult").shownText(), "देव");
        }

        function test_alert_closes_on_tap_outside() {
            press("copyButton");
            const alert = item("infoAlert");
            tryCompare(alert, "opened", true);
            mouseClick(root, 5, 5);
            tryCompare(alert, "visible", false);
        }

        function test_result_accepts_no_typing() {
            typeInput("deva\nrāma");
            convert();
            const list = item("convertResultList");
            compare(list.count, 2);
            for (let i = 0; i < list.count; ++i)
                verify(list.itemAtIndex(i).readOnly);
            mouseClick(list.itemAtIndex(1));
            keyClick(Qt.Key_End);
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_Backspace);
            keySequence(StandardKey.Paste);
            compare(item("convertResult").shownText(), "देव\nराम");
        }

        // Text scrolled up in the input is clipped inside the outline and
        // below the label on it.
        function test_input_scrolls_inside_its_frame() {
            typeInput("a\nb\nc\nd\ne\nf\ng\nh\ni");
            const input = item("convertInput");
            const scroller = item("convertInputScroller");
            const label = item("convertInputLabel");
            verify(scroller.clip);
            verify(scroller.contentHeight > scroller.height, "the text scrolls");
            const top = scroller.mapToItem(input, 0, 0);
            verify(top.y >= label.mapToItem(input, 0, label.height).y, "below the label");
            verify(top.x >= 1 && scroller.mapToItem(input, scroller.width, 0).x <= input.width - 1,
                   "inside the outline");
        }

        function test_selection_menus() {
            const inputMenu = item("convertInputMenu");
            const resultMenu = item("convertResultMenu");
            function shown(menu, name) {
                return findChild(menu.contentItem, name).visible;
            }
            inputMenu.open();
            resultMenu.open();
            verify(shown(inputMenu, "menuCut") && shown(inputMenu, "menuPaste"));
            verify(!shown(resultMenu, "menuCut"));
            verify(!shown(resultMenu, "menuPaste"));
            verify(shown(resultMenu, "menuCopy") && shown(resultMenu, "menuSelectAll"));
            // The interface is Chinese, the menus too.
            const labels = {menuCut: "剪切", menuCopy: "复制", menuPaste: "粘贴", menuSelectAll: "全选"};
            for (const name in labels)
                compare(findChild(inputMenu.contentItem, name).text, labels[name]);
            compare(findChild(resultMenu.contentItem, "menuCopy").text, "复制");
            compare(findChild(resultMenu.contentItem, "menuSelectAll").text, "全选");
            inputMenu.close();
            resultMenu.close();
        }

        function test_result_copies_through_its_menu() {
            typeInput("deva\n\nrāmaḥ");
            convert();
            const menu = item("convertResultMenu");
            menu.open();
            verify(!findChild(menu.contentItem, "menuCopy").enabled, "nothing selected yet");
            findChild(menu.contentItem, "menuSelectAll").triggered();
            menu.open();
            findChild(menu.contentItem, "menuCopy").triggered();
            compare(probe.clipboardText(), "देव\n\nरामः");

            // A selection inside one line copies just that.
            const line = item("convertResultList").itemAtIndex(2);
            mouseClick(line);
            line.select(0, 2);
            menu.open();
            findChild(menu.contentItem, "menuCopy").triggered();
            compare(probe.clipboardText(), "रा");
        }

        // A pasted megabyte converts whole: every line is in the list and the
        // select-all copy gives all of them back.
        function test_long_result_converts_and_copies_whole() {
            const verse = "dharmakṣetre kurukṣetre samavetā yuyutsavaḥ\n";
            const area = item("convertInputArea");
            area.text = verse.repeat(20000); // as pasted: a megabyte
            convert();
            const list = item("convertResultList");
            compare(list.count, 20000);
            compare(list.itemAtIndex(0).text, "धर्मक्षेत्रे कुरुक्षेत्रे समवेता युयुत्सवः");
            const menu = item("convertResultMenu");
            findChild(menu.contentItem, "menuSelectAll").triggered();
            findChild(menu.contentItem, "menuCopy").triggered();
            compare(probe.clipboardText().length, ("धर्मक्षेत्रे कुरुक्षेत्रे समवेता युयुत्सवः\n".repeat(20000)).length - 1);
        }

        function test_back_returns_home() {
            press("convertBack");
            tryCompare(stack, "depth", 1);
            tryCompare(stack, "busy", false);
            compare(stack.currentItem.objectName, "home");
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Suvarkin

// The analysis template dialog on both form factors: its buttons, the copy
// and the alert, and the text that survives closing and reopening.
Item {
    id: root
    width: 800
    height: 700

    Component {
        id: stateComponent
        TemplateDialogState {}
    }
    Component {
        id: dialogComponent
        TemplateDialog {}
    }
    Component {
        id: pasteTarget
        TextEdit {}
    }

    TestCase {
        name: "TemplateDialog"
        when: windowShown

        function open(dialogState) {
            const dialog = createTemporaryObject(dialogComponent, root, {dialogState: dialogState});
            dialog.open();
            tryCompare(dialog, "opened", true);
            return dialog;
        }

        function press(dialog, action) {
            mouseClick(findChild(dialog.footer, "templateButton" + action));
        }

        function clipboardText() {
            const edit = createTemporaryObject(pasteTarget, root);
            edit.paste();
            return edit.text;
        }

        function test_buttons_data() {
            return [
                {tag: "desktop", formFactor: FormFactor.Desktop, title: "分析模板",
                 buttons: "清除 取消 拉丁 天城 拉丁天城", keptAfterCopy: true, keptAfterCancel: true},
                {tag: "phone", formFactor: FormFactor.Phone, title: "语法分析模板",
                 buttons: "取消 拉丁 天城 拉丁天城", keptAfterCopy: false, keptAfterCancel: false},
            ];
        }
        function test_buttons(data) {
            const dialogState = createTemporaryObject(stateComponent, root, {formFactor: data.formFactor});
            let dialog = open(dialogState);
            compare(dialog.title, data.title);
            compare(dialogState.buttons.map(b => b.label).join(" "), data.buttons);
            const area = findChild(dialog.contentItem, "templateText");
            verify(area.placeholderText.startsWith("输入要分析的梵语 iast\n"));
            area.forceActiveFocus();
            for (const c of "tat tvam asi")
                keyClick(c);
            compare(dialogState.text, "tat tvam asi");

            // A tap outside closes the dialog and keeps the text.
            mouseClick(root, 5, 5);
            tryCompare(dialog, "visible", false);
            dialog = open(dialogState);
            compare(findChild(dialog.contentItem, "templateText").text, "tat tvam asi");

            let copied = [];
            dialog.copied.connect((title, message) => copied.push(title));
            press(dialog, TemplateDialogState.Latin);
            tryCompare(dialog, "visible", false);
            compare(copied, ["信息"]);
            verify(clipboardText().startsWith("tat tvam asi\n\n梵语(天城体/悉昙体)"));
            compare(dialogState.text, data.keptAfterCopy ? "tat tvam asi" : "");

            dialogState.text = "x";
            dialog = open(dialogState);
            press(dialog, TemplateDialogState.Cancel);
            tryCompare(dialog, "visible", false);
            compare(dialogState.text, data.keptAfterCancel ? "x" : "");
        }

        // The empty field shows its whole hint, down to the last example,
        // with the underline below it.
        function test_wholeHintShows_data() {
            return [{tag: "desktop", formFactor: FormFactor.Desktop}, {tag: "phone", formFactor: FormFactor.Phone}];
        }
        function test_wholeHintShows(data) {
            const dialogState = createTemporaryObject(stateComponent, root, {formFactor: data.formFactor});
            const dialog = open(dialogState);
            const area = findChild(dialog.contentItem, "templateText");
            let hint = null;
            for (let i = 0; i < area.children.length; ++i) {
                if (area.children[i].text === area.placeholderText)
                    hint = area.children[i];
            }
            verify(hint, "the hint");
            const lastLine = area.topPadding + hint.implicitHeight;
            verify(dialog.contentItem.height >= lastLine, "the hint is not cut");
            verify(area.background.y >= lastLine, "the underline runs below the last example");
        }

        function test_desktopClearKeepsTheDialogOpen() {
            const dialogState = createTemporaryObject(stateComponent, root, {formFactor: FormFactor.Desktop});
            dialogState.text = "yatra";
            const dialog = open(dialogState);
            press(dialog, TemplateDialogState.Clear);
            compare(dialogState.text, "");
            compare(findChild(dialog.contentItem, "templateText").text, "");
            verify(dialog.opened);
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Suvarkin

// The toast as the user sees it: one at a time, plain text, wrapped inside
// its box, and transparent to touches.
Item {
    id: root
    width: 800
    height: 640

    MouseArea {
        id: below
        anchors.fill: parent
        property int clicks: 0
        onClicked: clicks++
    }

    Toast {
        id: toast
    }

    Text {
        id: reference
        textFormat: Text.PlainText
        font.pixelSize: 15
    }

    TestCase {
        name: "Toast"
        when: windowShown

        function box() {
            return findChild(toast.Overlay.overlay, "toastBox");
        }

        function label() {
            return findChild(toast.Overlay.overlay, "toastText");
        }

        function cleanup() {
            Toaster.dismiss();
        }

        function test_next_toast_replaces_the_visible_one() {
            Toaster.showToast("第一条");
            tryCompare(box(), "visible", true);
            Toaster.showToast("第二条");
            compare(label().text, "第二条");
            verify(box().visible);
            Toaster.dismiss();
            tryCompare(box(), "visible", false);
        }

        function test_markup_is_shown_as_written_data() {
            return [
                { tag: "bold", message: "<b>通知</b> 今晚维护" },
                { tag: "image", message: "<img src=\"https://example.org/x.png\"> 看图" },
                { tag: "entity", message: "a &amp; b &lt;i&gt;" },
            ];
        }

        function test_markup_is_shown_as_written(data) {
            Toaster.showToast(data.message);
            compare(label().text, data.message);
            compare(label().textFormat, Text.PlainText);
            // Rendered markup would be narrower than its source text.
            reference.text = data.message;
            compare(label().implicitWidth, reference.implicitWidth);
        }

        function test_long_message_wraps_inside_the_box() {
            Toaster.showToast("新版本 2.0 发布了! ".repeat(30));
            verify(label().lineCount > 1);
            compare(box().width, root.width - 40);
            verify(label().contentWidth <= label().width);
            verify(box().height >= label().contentHeight + 20);
            const centre = box().mapToItem(root, box().width / 2, box().height / 2);
            fuzzyCompare(centre.x, root.width / 2, 1);
        }

        // A huge notice, in one line or many, leaves much of the window free.
        function test_huge_message_stays_bounded_data() {
            return [
                { tag: "10,000 characters", message: "长".repeat(10000) },
                { tag: "1,000 lines", message: "行\n".repeat(1000) },
                { tag: "long words", message: "x".repeat(5000) + " " + "y".repeat(5000) },
            ];
        }

        function test_huge_message_stays_bounded(data) {
            Toaster.showToast(data.message);
            tryCompare(box(), "visible", true);
            verify(label().lineCount <= Toaster.maxLines);
            verify(box().height < root.height * 0.6);
            verify(box().width <= root.width - 40);
        }

        function test_short_message_box_fits_its_text() {
            Toaster.showToast("hi");
            compare(box().width, label().implicitWidth + 32);
        }

        function test_touches_pass_through() {
            Toaster.showToast("提示");
            tryCompare(box(), "visible", true);
            const before = below.clicks;
            const centre = box().mapToItem(root, box().width / 2, box().height / 2);
            mouseClick(root, centre.x, centre.y);
            compare(below.clicks, before + 1);
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Suvarkin

// The about dialog over an open drawer: its card fits the box, and each way
// of closing it leaves the drawer open.
Item {
    id: root
    width: 800
    height: 640

    Drawer {
        id: drawer
        width: 300
        height: root.height
    }

    AboutDialog {
        id: about
    }

    TestCase {
        name: "AboutDialog"
        when: windowShown

        function init() {
            drawer.open();
            tryCompare(drawer, "position", 1);
            about.open();
            tryCompare(about, "opened", true);
        }

        function cleanup() {
            about.close();
            tryCompare(about, "visible", false);
            drawer.close();
            tryCompare(drawer, "visible", false);
        }

        function test_content() {
            compare(findChild(about.contentItem, "aboutTitle").text, "Rudan");
            const image = findChild(about.contentItem, "aboutImage");
            tryCompare(image, "status", Image.Ready);
            verify(image.width <= 250 && image.height <= 407);
            verify(image.width === 250 || image.height === 407, "scaled to fit, not smaller");
            fuzzyCompare(image.width / image.height, image.implicitWidth / image.implicitHeight,
                         0.01);
            compare(findChild(about.contentItem, "aboutOk").width, 100);
            const centre = about.contentItem.mapToItem(root, about.contentItem.width / 2, 0);
            fuzzyCompare(centre.x, root.width / 2, 1);
        }

        function test_closes_leaving_the_drawer_open_data() {
            return [
                { tag: "确定", target: "aboutOk" },
                { tag: "close mark", target: "aboutClose" },
                { tag: "tap outside", target: "" },
            ];
        }

        function test_closes_leaving_the_drawer_open(data) {
            if (data.target.length > 0)
                mouseClick(findChild(about.contentItem, data.target));
            else
                mouseClick(root, root.width - 5, root.height - 5);
            tryCompare(about, "visible", false);
            verify(drawer.opened, "the drawer is still open");
        }
    }
}

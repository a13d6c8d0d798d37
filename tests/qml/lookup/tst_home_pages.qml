import QtQuick
import QtQuick.Controls
import QtTest
import Suvarkin

Item {
    id: root
    width: 800
    height: 640

    Component { id: desktopPage; PcHomePage {} }

    TestCase {
        name: "Load"
        when: windowShown
        function test_load() {
            const page = createTemporaryObject(desktopPage, root, { width: 800, height: 640 })
            verify(page)
        }
    }
}

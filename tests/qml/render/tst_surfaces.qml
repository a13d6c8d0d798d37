pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Suvarkin

// Every raised surface is drawn by the software scene graph as on OpenGL:
// app bar, cards, drawer, dialogs, menus, drop-down lists, buttons and the
// switch knob show their Material colours, and a keyboard focus highlight
// stays on its control. Pages are 800 × 640 on the desktop and a 400-pixel
// column on the phone.
Item {
    id: root
    width: 800
    height: 640

    Component { id: stackComponent; StackView {} }
    Component { id: desktopPage; PcHomePage {} }
    Component { id: phonePage; MobileHomePage {} }
    Component { id: analysisPage; SingleAnalysis {} }
    Component { id: converterPage; ConvertPage {} }
    Component { id: aboutDialog; AboutDialog {} }
    Component { id: infoAlert; InfoAlert {} }
    Component { id: messageAlert; MessageAlert {} }
    Component { id: addWordDialog; AddWordDialog {} }
    Component { id: declensionAlert; DeclensionAlert {} }
    Component { id: templateState; TemplateDialogState {} }
    Component { id: templateDialog; TemplateDialog {} }
    Component { id: analysisController; AnalysisController {} }
    Component { id: dictionariesPage; DictionariesPage {} }

    TestCase {
        id: test
        name: "Surfaces"
        when: windowShown

        property var page

        function open(component, layout) {
            const stack = createTemporaryObject(stackComponent, root, {
                width: layout === "phone" ? 400 : root.width,
                height: root.height
            })
            test.page = stack.push(component, {}, StackView.Immediate)
            waitForRendering(test.page)
            return test.page
        }
        function child(name, parent) {
            const item = findChild(parent ?? test.page, name)
            verify(item, "no item named " + name)
            return item
        }
        function layouts_data() {
            return [{ tag: "desktop", layout: "desktop" }, { tag: "phone", layout: "phone" }]
        }

        // The colour drawn at (x, y) of `item`, in the window's grab.
        function colourAt(item, x, y) {
            const p = item.mapToItem(root, x, y)
            return grabImage(root).pixel(Math.round(p.x), Math.round(p.y))
        }
        function near(a, b) {
            const tolerance = 3 / 255
            return Math.abs(a.r - b.r) <= tolerance && Math.abs(a.g - b.g) <= tolerance
                && Math.abs(a.b - b.b) <= tolerance
        }
        // Waits out opening transitions, then requires `expected` at (x, y).
        function expectColour(item, x, y, expected, what) {
            tryVerify(() => near(colourAt(item, x, y), expected), 3000,
                      what + " at " + x + "," + y + " is " + colourAt(item, x, y)
                      + ", not the Material colour " + expected)
        }

        function test_homeAppBar_data() { return layouts_data() }
        function test_homeAppBar(data) {
            const page = open(data.layout === "phone" ? phonePage : desktopPage, data.layout)
            const bar = page.header
            expectColour(bar, bar.width - 12, bar.height / 2, page.Material.primaryColor, "the app bar")
        }

        function test_thanksCard_data() { return layouts_data() }
        function test_thanksCard(data) {
            open(data.layout === "phone" ? phonePage : desktopPage, data.layout)
            const card = child("thanksCard")
            expectColour(card, 8, 8, Qt.color("#eeeeee"), "the thanks card")
            expectColour(card, card.width - 8, card.height - 8, Qt.color("#eeeeee"), "the thanks card")
        }

        function test_drawer_data() { return layouts_data() }
        function test_drawer(data) {
            const page = open(data.layout === "phone" ? phonePage : desktopPage, data.layout)
            const drawer = page.drawer
            drawer.open()
            tryCompare(drawer, "position", 1)
            expectColour(drawer.background, drawer.width - 10, drawer.height - 10,
                         drawer.Material.dialogColor, "the drawer")
        }

        function test_dialogFrames_data() {
            return [
                { tag: "about", component: aboutDialog, properties: {} },
                { tag: "confirmation", component: infoAlert, properties: {} },
                { tag: "message", component: messageAlert, properties: { message: "提示" } },
                { tag: "add word", component: addWordDialog, controller: true },
                { tag: "declension", component: declensionAlert, properties: {} },
                { tag: "template", component: templateDialog, template: true }
            ]
        }
        function test_dialogFrames(data) {
            open(analysisPage, "desktop")
            const properties = data.properties ?? {}
            if (data.controller)
                properties.controller = createTemporaryObject(analysisController, root)
            if (data.template)
                properties.dialogState = createTemporaryObject(templateState, root)
            const dialog = createTemporaryObject(data.component, test.page, properties)
            dialog.open()
            tryCompare(dialog, "opened", true)
            const frame = dialog.background
            expectColour(frame, 6, frame.height - 6, dialog.Material.dialogColor, "the dialog")
            expectColour(frame, frame.width - 6, 6, dialog.Material.dialogColor, "the dialog")
        }

        function test_chooserList() {
            open(phonePage, "phone")
            const chooser = child("dictChooser")
            mouseClick(chooser)
            tryCompare(chooser.popup, "opened", true)
            const frame = chooser.popup.background
            expectColour(frame, frame.width - 4, frame.height - 4, chooser.popup.Material.dialogColor,
                         "the chooser's list")
        }

        function test_selectionMenu() {
            open(converterPage, "desktop")
            const area = child("convertInputArea")
            mouseClick(area, 20, 10, Qt.RightButton)
            const menu = child("convertInputMenu")
            tryCompare(menu, "opened", true)
            const frame = menu.background
            verify(frame.width > 100, "the menu's width: " + frame.width)
            expectColour(frame, frame.width / 2, frame.height - 3, menu.Material.dialogColor,
                         "the selection menu")
        }

        function test_analysisButtons_data() {
            return [{ tag: "语法分析", name: "analyseButton" }, { tag: "添加单词", name: "addWordButton" }]
        }
        function test_analysisButtons(data) {
            open(analysisPage, "desktop")
            const button = child(data.name)
            const face = button.background
            expectColour(face, 4, face.height / 2, button.Material.buttonColor, "the button")
        }

        // The dictionaries page's import button and its information dialog.
        function test_dictionariesPage_data() { return layouts_data() }
        function test_dictionariesPage(data) {
            const page = open(dictionariesPage, data.layout)
            const button = child("importButton")
            const face = button.background
            expectColour(face, 4, face.height / 2, button.Material.highlightedButtonColor,
                         "the import button")
            page.showInformation(0, "Tanvira")
            const dialog = child("informationDialog")
            tryCompare(dialog, "opened", true)
            const frame = dialog.background
            expectColour(frame, 6, frame.height - 6, dialog.Material.dialogColor, "the information dialog")
            expectColour(frame, frame.width - 6, 6, dialog.Material.dialogColor, "the information dialog")
            dialog.close()
        }

        function test_switchKnob() {
            open(analysisPage, "desktop")
            const toggle = child("hyfSwitch")
            mouseClick(toggle)
            tryCompare(toggle, "checked", true)
            const knob = toggle.indicator
            expectColour(knob, knob.width - 10, knob.height / 2, toggle.Material.accentColor, "the switch knob")
        }

        // The highlight of a focused button is drawn on the button, not in
        // the window's top-left corner.
        function test_focusHighlightStaysOnItsControl() {
            open(desktopPage, "desktop")
            const button = child("searchButton")
            const face = button.background
            const corner = colourAt(root, 4, 4)
            const before = colourAt(face, 4, face.height / 2)
            button.forceActiveFocus(Qt.TabFocusReason)
            verify(button.visualFocus)
            tryVerify(() => !near(colourAt(face, 4, face.height / 2), before), 3000,
                      "the focused button is highlighted")
            verify(near(colourAt(root, 4, 4), corner), "the window's corner is as it was")
        }
    }
}

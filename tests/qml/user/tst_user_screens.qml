pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Suvarkin

// The student's work on the screens: the star on a result card and the
// "收藏" list, the "历史" list with delete and clear-all after a question,
// and on the grammar analysis screen the question before re-analysing and
// the undo bar.
Item {
    id: root
    width: 800
    height: 900

    Component { id: stackComponent; StackView { anchors.fill: parent } }
    Component { id: homePage; PcHomePage {} }
    Component { id: analysisPage; SingleAnalysis {} }

    TestCase {
        id: test
        name: "UserScreens"
        when: windowShown

        property StackView stack

        function open(component) {
            test.stack = createTemporaryObject(stackComponent, root)
            const page = test.stack.push(component)
            tryCompare(test.stack, "busy", false)
            return page
        }
        function child(parent, name) {
            const item = findChild(parent, name)
            verify(item, "no item named " + name)
            return item
        }
        function typeText(item, text) {
            item.forceActiveFocus()
            for (const c of text)
                keyClick(c)
        }
        function drawerEntry(page, name) {
            page.drawer.open()
            tryCompare(page.drawer, "position", 1)
            const entry = child(page.drawer.contentItem, "drawerEntry_" + name)
            mouseClick(entry)
            tryCompare(test.stack, "busy", false)
            return test.stack.currentItem
        }
        function listRows(list) {
            const view = child(list, "listRows")
            const rows = []
            const items = view.contentItem.children
            for (let i = 0; i < items.length; ++i) {
                if (items[i].objectName === "listRow")
                    rows.push(items[i])
            }
            return rows.sort((a, b) => a.y - b.y)
        }

        function test_starAndFavourites() {
            const page = open(homePage)
            typeText(child(page, "searchField"), "rama")
            keyClick(Qt.Key_Return)
            tryCompare(page.lookup.results, "count", 1)
            tryVerify(() => findChild(page, "resultCard") !== null)
            const card = findChild(page, "resultCard")
            const star = child(card, "starButton")
            compare(star.Accessible.name, "收藏")
            mouseClick(star)
            tryCompare(card, "favourite", true)
            compare(star.Accessible.name, "取消收藏")

            const list = drawerEntry(page, "favourites")
            compare(list.objectName, "userListPage")
            compare(child(list, "listTitle").text, "收藏")
            tryCompare(list.userList.model, "count", 1)
            tryVerify(() => listRows(list).length === 1)
            compare(listRows(list)[0].title, "Rāma  ( राम )")
            // Opening it searches the headword exactly in its dictionary.
            mouseClick(listRows(list)[0])
            tryCompare(test.stack, "depth", 1)
            tryCompare(test.stack, "busy", false)
            compare(page.lookup.isIast, true)
            compare(page.lookup.selectedDict, "Orvel")
            tryCompare(page.lookup.results, "count", 1)
            tryVerify(() => findChild(page, "resultCard") !== null
                      && findChild(page, "resultCard").favourite)
            // The star again: gone from the list.
            waitForRendering(page) // the cards of the earlier search are gone
            const starred = findChild(page, "resultCard")
            verify(starred.visible && starred.width > 0)
            mouseClick(child(starred, "starButton"))
            tryCompare(starred, "favourite", false)
            const again = drawerEntry(page, "favourites")
            tryCompare(again.userList.model, "count", 0)
            verify(child(again, "listEmpty").visible)
            page.lookup.toggleIast() // back to the defaults for the next test
            page.lookup.selectDictionary("")
        }

        function test_historyDeleteAndClear() {
            const page = open(homePage)
            for (const word of ["deva", "pad"]) {
                page.lookup.searchText = word
                page.lookup.search()
                tryVerify(() => page.lookup.results.count > 0)
            }
            const list = drawerEntry(page, "history")
            compare(child(list, "listTitle").text, "历史")
            tryVerify(() => listRows(list).length >= 2)
            compare(listRows(list)[0].title, "pad")
            // A pressed row is shaded, and plain again once the press has
            // ended away from it (which opens nothing).
            const first = listRows(list)[0]
            const press = child(first.background, "rowPress")
            mousePress(first, first.width / 2, first.height / 2)
            tryCompare(press, "visible", true)
            mouseMove(list, list.width / 2, list.height - 4)
            mouseRelease(list, list.width / 2, list.height - 4)
            tryCompare(press, "visible", false)
            compare(test.stack.currentItem, list)
            const before = list.userList.model.count
            mouseClick(child(listRows(list)[0], "deleteRow"))
            tryCompare(list.userList.model, "count", before - 1)

            // Clear all ("全部删除" in the menu) asks first; cancelling keeps
            // everything.
            list.askClearAll()
            const confirm = child(list, "confirmDialog")
            tryCompare(confirm, "opened", true)
            compare(confirm.contentItem.text, "清空全部搜索历史？此操作不能撤销。")
            mouseClick(child(confirm.footer, "confirmCancel"))
            tryCompare(confirm, "visible", false)
            compare(list.userList.model.count, before - 1)
            list.askClearAll()
            tryCompare(confirm, "opened", true)
            mouseClick(child(confirm.footer, "confirmAction"))
            tryCompare(list.userList.model, "count", 0)
        }

        function test_reanalyseAsksAndUndo() {
            const screen = open(analysisPage)
            const field = child(screen, "sentenceField")
            typeText(field, "tat tvam asi")
            compare(field.text, "tat tvam asi")
            compare(screen.controller.sentence, "tat tvam asi")
            keyClick(Qt.Key_Return)
            tryCompare(screen.controller.records, "count", 3)
            const second = screen.controller.records.data(screen.controller.records.index(1, 0),
                                                          RecordsModel.IdRole)
            screen.controller.editExplanation(second, "你")

            mouseClick(child(screen, "analyseButton"))
            const confirm = child(screen, "confirmDialog")
            tryCompare(confirm, "opened", true)
            verify(confirm.contentItem.text.startsWith("重新分析会用新句子的单词替换"))
            mouseClick(child(confirm.footer, "confirmCancel"))
            tryCompare(confirm, "visible", false)
            compare(screen.controller.records.count, 3) // nothing replaced

            field.selectAll()
            typeText(field, "aham")
            mouseClick(child(screen, "analyseButton"))
            tryCompare(confirm, "opened", true)
            mouseClick(child(confirm.footer, "confirmAction"))
            tryCompare(screen.controller.records, "count", 1)
            tryCompare(confirm, "visible", false)
            const bar = child(screen, "undoBar")
            tryCompare(bar, "visible", true)
            compare(child(bar, "undoText").text, "已重新分析")
            mouseClick(child(bar, "undoButton"))
            tryCompare(screen.controller.records, "count", 3)
            compare(screen.controller.records.data(screen.controller.records.index(1, 0),
                                                   RecordsModel.SelectedDescRole), "你")
            tryCompare(bar, "visible", false)
        }

        // The recent searches wait for the student: the focus the desktop
        // screen gives its field at start opens no list; a click does.
        function test_recentSearchesOpenWhenAsked() {
            const first = open(homePage)
            first.lookup.searchText = "deva"
            first.lookup.search()
            tryVerify(() => first.lookup.results.count > 0)
            const page = open(homePage)
            const field = child(page, "searchField")
            tryVerify(() => field.activeFocus)
            const list = child(field, "suggestionList")
            tryVerify(() => page.lookup.suggestions.count > 0)
            verify(!list.visible)
            mouseClick(field)
            tryCompare(list, "visible", true)
        }

        // The application's own file dialog (offscreen there is no native
        // one): opened from a list's menu with the kind's name in the
        // documents folder, "保存" and "取消", a new name accepted.
        function chooser(list, picker = "exportDialog") {
            const dialog = findChild(child(list, picker), "fileChooserDialog")
            verify(dialog, "no file dialog")
            tryCompare(dialog, "opened", true)
            return dialog
        }
        function accept(dialog, folder, name) {
            dialog.currentFolder = folder
            tryVerify(() => child(dialog.contentItem, "folderPath").text !== "")
            const field = child(dialog.contentItem, "fileNameField")
            field.selectAll()
            if (name !== "")
                typeText(field, name)
            mouseClick(child(dialog.footer, "fileAccept"))
        }

        function test_exportImportThroughTheFileDialog() {
            const page = open(homePage)
            page.lookup.searchText = "deva"
            page.lookup.search()
            tryVerify(() => page.lookup.results.count > 0)
            const list = drawerEntry(page, "history")
            tryVerify(() => list.userList.model.count > 0)
            const today = Qt.formatDate(new Date(), "yyyy-MM-dd")

            list.exportAs(UserList.Json)
            let dialog = chooser(list)
            compare(dialog.title, "导出全部")
            compare(child(dialog.contentItem, "fileNameField").text, "suvarkin-导出-" + today + ".json")
            compare(child(dialog.footer, "fileAccept").text, "保存")
            compare(child(dialog.footer, "fileCancel").text, "取消")
            verify(dialog.currentFolder.toString() !== "")
            // A new name without its suffix: the file gets ".json".
            accept(dialog, testFolder, "mine")
            tryVerify(() => Toaster.message.startsWith("已导出"), 5000, Toaster.message)
            verify(Toaster.message.indexOf("mine.json") >= 0, Toaster.message)
            tryCompare(dialog, "visible", false)

            // The same name again: asked before it is replaced.
            list.exportAs(UserList.Json)
            dialog = chooser(list)
            accept(dialog, testFolder, "mine.json")
            const replace = child(dialog, "confirmDialog")
            tryCompare(replace, "opened", true)
            verify(replace.message.indexOf("mine.json") >= 0)
            mouseClick(child(replace.footer, "confirmAction"))
            tryCompare(dialog, "visible", false)

            // The flash cards: their own name, and they import back.
            list.exportAs(UserList.FlashCards)
            dialog = chooser(list)
            compare(dialog.title, "导出收藏为闪卡")
            compare(child(dialog.contentItem, "fileNameField").text, "闪卡-" + today + ".tsv")
            mouseClick(child(dialog.footer, "fileCancel"))
            tryCompare(dialog, "visible", false)

            // Opening: "打开", no name from the exports, and an existing file.
            list.userList.importFrom(Qt.resolvedUrl(testFolder + "/mine.json"))
            tryVerify(() => Toaster.message.startsWith("已导入"), 5000, Toaster.message)
            const menuImport = findChild(list, "importDialog")
            menuImport.open()
            dialog = chooser(list, "importDialog")
            compare(child(dialog.footer, "fileAccept").text, "打开")
            compare(child(dialog.contentItem, "fileNameField").text, "")
            accept(dialog, testFolder, "")
            tryVerify(() => child(dialog.contentItem, "fileProblem").visible)
            mouseClick(child(dialog.footer, "fileCancel"))
        }
    }
}

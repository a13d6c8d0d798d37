pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Suvarkin

// The dictionaries page: the built-in rows with their counts and nothing to
// change, an imported dictionary's switch, order, information, new name and
// removal with undo, the import through the file dialog with its progress,
// a failed import's message, and the drawer entry on both home screens.
// Then a link in an entry, which searches its headword.
Item {
    id: root
    width: 800
    height: 900

    Component { id: stackComponent; StackView { anchors.fill: parent } }
    Component { id: dictionariesPage; DictionariesPage {} }
    Component { id: desktopHome; PcHomePage {} }
    Component { id: phoneHome; MobileHomePage {} }

    // The built-in dictionaries the fixtures offer, in their order.
    readonly property var builtInNames: ["Tanvira", "梵汉词典", "佛学梵英词典", "实用梵英词典",
                                         "Orvel 词典", "Tessaway 词典", "Brinhold 词典",
                                         "Dhātu-pāṭha 词典"]

    TestCase {
        id: test
        name: "DictionariesPage"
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
        // The page's rows of one kind ("builtInRow", "importedRow"), top to
        // bottom, each with its name.
        function rows(page, kind) {
            const column = child(page, "dictionaryRows").parent
            const found = []
            for (let i = 0; i < column.children.length; ++i) {
                const delegate = column.children[i]
                for (let j = 0; j < delegate.children.length; ++j) {
                    const item = delegate.children[j]
                    if (item.objectName === kind && item.visible)
                        found.push(item)
                }
            }
            return found.sort((a, b) => a.mapToItem(page, 0, 0).y - b.mapToItem(page, 0, 0).y)
        }
        function names(page, kind) {
            return rows(page, kind).map(row => child(row, "dictionaryName").text)
        }
        // A row's button, made visible on the page first.
        function button(row, name) {
            const item = child(row, name)
            const flick = child(test.stack.currentItem, "dictionaryScroll")
            const y = item.mapToItem(flick.contentItem, 0, 0).y
            if (y < flick.contentY || y + item.height > flick.contentY + flick.height)
                flick.contentY = Math.max(0, Math.min(y - 100, flick.contentHeight - flick.height))
            return item
        }
        // Waits until the imported rows show `expected` (names, top to bottom).
        function awaitOrder(page, expected) {
            tryVerify(() => names(page, "importedRow").join(",") === expected.join(","), 5000,
                      names(page, "importedRow").join(",") + " ≠ " + expected.join(","))
        }
        // Both imported dictionaries there, in their first order and names:
        // Lanman (made with the test) and Tiny Sanskrit (imported through
        // the page the first time).
        function importedPair(page) {
            if (DictionaryLibrary.importedCount < 2) {
                DictionaryLibrary.importFile(tinyDictionary, "")
                tryCompare(DictionaryLibrary, "importing", false)
                compare(DictionaryLibrary.lastError, "")
            }
            tryVerify(() => names(page, "importedRow").length === 2)
            compare(names(page, "importedRow"), ["Lanman", "Tiny Sanskrit"])
            return rows(page, "importedRow")
        }

        function test_builtInRowsCannotBeChanged() {
            const page = open(dictionariesPage)
            compare(child(page, "dictionariesTitle").text, "词典")
            compare(names(page, "builtInRow"), root.builtInNames)
            verify(child(page, "builtInHeading").visible)
            for (const row of rows(page, "builtInRow")) {
                // Counted on the database worker.
                tryVerify(() => /^内置 · \d+ 条$/.test(child(row, "dictionaryDetails").text),
                          5000, child(row, "dictionaryDetails").text)
                verify(!child(row, "removeButton").visible)
                verify(!child(row, "renameButton").visible)
                verify(!child(row, "moveUpButton").visible)
                verify(!child(row, "enabledSwitch").visible)
                verify(child(row, "informationButton").visible)
            }
            const orvel = rows(page, "builtInRow")[4]
            mouseClick(button(orvel, "informationButton"))
            const dialog = child(page, "informationDialog")
            tryCompare(dialog, "opened", true)
            compare(child(dialog, "informationTitle").text, "Orvel 词典")
            compare(child(dialog, "informationText").text, "Orvel 词典：程序自带的词典，不能删除。")
            mouseClick(child(dialog.footer, "informationClose"))
            tryCompare(dialog, "visible", false)
        }

        // While an import runs the page shows its file, progress, rate and
        // cancel; the import button waits. The new dictionary comes last.
        function test_importShowsProgress() {
            const page = open(dictionariesPage)
            while (DictionaryLibrary.importedCount > 1) // another test's import
                DictionaryLibrary.remove(root.builtInNames.length + 1)
            tryVerify(() => names(page, "importedRow").length === 1)
            const area = child(page, "importProgressArea")
            verify(!area.visible)
            DictionaryLibrary.importFile(tinyDictionary, "")
            verify(DictionaryLibrary.importing)
            verify(area.visible)
            verify(!child(page, "importButton").enabled)
            verify(!child(page, "schemeChoice").enabled)
            compare(child(page, "importFileName").text, "正在导入 tiny.index")
            verify(child(page, "importProgress").visible)
            verify(child(page, "cancelImport").visible)
            compare(child(page, "importStatus").text, DictionaryLibrary.importStatus)
            verify(child(page, "importStatus").text !== "")
            tryCompare(DictionaryLibrary, "importing", false)
            verify(!area.visible)
            verify(child(page, "importButton").enabled)
            tryCompare(Toaster, "message", "已导入「Tiny Sanskrit」：3 条")
            tryVerify(() => names(page, "importedRow").length === 2)
            compare(names(page, "importedRow"), ["Lanman", "Tiny Sanskrit"])
            const tiny = rows(page, "importedRow")[1]
            verify(/^dictd · 3 条 · /.test(child(tiny, "dictionaryDetails").text),
                   child(tiny, "dictionaryDetails").text)
            verify(!child(page, "noImportedDictionaries").visible)
        }

        function test_switchMoveRenameRemoveAndUndo() {
            const page = open(dictionariesPage)
            let pair = importedPair(page)
            const enabledRole = DictionaryLibrary.EnabledRole
            const lanmanIndex = DictionaryLibrary.index(root.builtInNames.length, 0)

            // The switch.
            const toggle = button(pair[0], "enabledSwitch")
            verify(toggle.checked)
            mouseClick(toggle)
            tryCompare(toggle, "checked", false)
            compare(DictionaryLibrary.data(lanmanIndex, enabledRole), false)
            mouseClick(toggle)
            tryCompare(toggle, "checked", true)
            compare(DictionaryLibrary.data(lanmanIndex, enabledRole), true)

            // The order: the first cannot go up, the last cannot go down.
            verify(!child(pair[0], "moveUpButton").enabled)
            verify(child(pair[0], "moveDownButton").enabled)
            verify(child(pair[1], "moveUpButton").enabled)
            verify(!child(pair[1], "moveDownButton").enabled)
            mouseClick(button(pair[0], "moveDownButton"))
            awaitOrder(page, ["Tiny Sanskrit", "Lanman"])
            pair = rows(page, "importedRow")
            verify(!child(pair[0], "moveUpButton").enabled)
            verify(!child(pair[1], "moveDownButton").enabled)
            mouseClick(button(pair[1], "moveUpButton"))
            awaitOrder(page, ["Lanman", "Tiny Sanskrit"])

            // A new name.
            pair = rows(page, "importedRow")
            mouseClick(button(pair[0], "renameButton"))
            const rename = child(page, "renameDialog")
            tryCompare(rename, "opened", true)
            const field = child(rename, "renameField")
            compare(field.text, "Lanman")
            field.selectAll()
            typeText(field, "Lanman 1884")
            mouseClick(child(rename.footer, "renameOk"))
            tryCompare(rename, "visible", false)
            awaitOrder(page, ["Lanman 1884", "Tiny Sanskrit"])

            // The information: name, format, count and the file's own texts.
            mouseClick(button(rows(page, "importedRow")[0], "informationButton"))
            const dialog = child(page, "informationDialog")
            tryCompare(dialog, "opened", true)
            const text = child(dialog, "informationText")
            verify(text.readOnly && text.selectByMouse)
            verify(text.text.startsWith("Lanman 1884\n\n格式：Babylon · 2 条 · 导入于 "), text.text)
            verify(text.text.endsWith("\n\nLanman's Sanskrit reader, its vocabulary.\n\nPublic domain"),
                   text.text)
            mouseClick(child(dialog.footer, "informationClose"))
            tryCompare(dialog, "visible", false)
            DictionaryLibrary.rename(root.builtInNames.length, "Lanman")
            awaitOrder(page, ["Lanman", "Tiny Sanskrit"])

            // Removal, then its undo.
            const bar = child(page, "undoBar")
            verify(!bar.visible)
            mouseClick(button(rows(page, "importedRow")[1], "removeButton"))
            awaitOrder(page, ["Lanman"])
            // The one left is first and last: it moves neither way.
            const left = rows(page, "importedRow")[0]
            verify(!child(left, "moveUpButton").enabled)
            verify(!child(left, "moveDownButton").enabled)
            tryCompare(bar, "visible", true)
            compare(child(bar, "undoText").text, "已删除词典「Tiny Sanskrit」")
            mouseClick(child(bar, "undoButton"))
            awaitOrder(page, ["Lanman", "Tiny Sanskrit"])
            tryCompare(bar, "visible", false)
            verify(!DictionaryLibrary.canUndo)
            const back = rows(page, "importedRow")[1]
            verify(child(back, "enabledSwitch").checked)
            verify(/^dictd · 3 条 · /.test(child(back, "dictionaryDetails").text))
        }
        // With nothing imported the page says what can be.
        function test_emptyStateNamesTheFormats() {
            const page = open(dictionariesPage)
            const empty = child(page, "noImportedDictionaries")
            while (DictionaryLibrary.importedCount > 1) // another test's import
                DictionaryLibrary.remove(root.builtInNames.length + 1)
            verify(!empty.visible)
            DictionaryLibrary.remove(root.builtInNames.length) // Lanman, the last one
            tryCompare(empty, "visible", true)
            verify(rows(page, "importedRow").length === 0)
            for (const format of ["StarDict", "dictd", "Babylon", ".zip", ".tar.gz"])
                verify(empty.text.indexOf(format) >= 0, format + " not named: " + empty.text)
            verify(child(page, "undoBar").visible)
            DictionaryLibrary.undoRemove()
            awaitOrder(page, ["Lanman"])
            verify(!empty.visible)
        }

        function test_importButtonOpensTheFileDialog() {
            const page = open(dictionariesPage)
            mouseClick(child(page, "importButton"))
            const picker = child(page, "importPicker")
            compare(picker.shown, "own") // offscreen there is no native one
            const dialog = findChild(picker, "fileChooserDialog")
            verify(dialog, "no file dialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "导入词典")
            verify(!dialog.saving)
            compare(dialog.nameFilters, DictionaryLibrary.nameFilters)
            compare(child(dialog.footer, "fileAccept").text, "打开")
            mouseClick(child(dialog.footer, "fileCancel"))
            tryCompare(dialog, "visible", false)
            verify(!DictionaryLibrary.importing)
        }

        // A file that is no dictionary: the page says why, as plain text the
        // student can select, besides the toast; the message can be closed.
        function test_failedImportShowsItsError() {
            const page = open(dictionariesPage)
            const area = child(page, "importErrorArea")
            verify(!area.visible)
            DictionaryLibrary.importFile(brokenDictionary, "")
            tryCompare(DictionaryLibrary, "importing", false)
            verify(DictionaryLibrary.lastError !== "")
            verify(DictionaryLibrary.lastError.indexOf("broken.index") >= 0, DictionaryLibrary.lastError)
            tryCompare(area, "visible", true)
            const error = child(area, "importError")
            compare(error.text, DictionaryLibrary.lastError)
            compare(error.textFormat, TextEdit.PlainText)
            verify(error.readOnly && error.selectByMouse)
            compare(Toaster.message, "导入失败：" + DictionaryLibrary.lastError)
            mouseClick(child(area, "dismissError"))
            tryCompare(area, "visible", false)
            compare(DictionaryLibrary.lastError, "")
        }

        // The scheme choice starts at detection and lists the schemes.
        function test_schemeChoice() {
            const page = open(dictionariesPage)
            const box = child(page, "schemeChoice")
            compare(box.currentText, "自动识别")
            compare(page.schemeName, "")
            compare(box.count, DictionaryLibrary.schemes.length)
            const iast = DictionaryLibrary.schemes.findIndex(s => s.name === "iast")
            verify(iast > 0)
            box.currentIndex = iast
            box.activated(iast)
            compare(page.schemeName, "iast")
        }

        // The file types' names follow the reader's script.
        function test_fileTypesInTheReadersScript() {
            const all = "(*.ifo *.index *.gls *.babylon *.zip *.tar.gz *.tgz *.tar)"
            compare(DictionaryLibrary.nameFilters[0], "词典 " + all)
            ReaderSettings.language = ReaderSettings.Traditional
            compare(DictionaryLibrary.nameFilters[0], "詞典 " + all)
            compare(DictionaryLibrary.nameFilters[4], "壓縮包 (*.zip *.tar.gz *.tgz *.tar)")
            ReaderSettings.language = ReaderSettings.Simplified
            compare(DictionaryLibrary.nameFilters[0], "词典 " + all)
        }

        function test_drawerOpensThePage_data() {
            return [{tag: "desktop", home: desktopHome}, {tag: "phone", home: phoneHome}]
        }
        function test_drawerOpensThePage(data) {
            const home = open(data.home)
            home.drawer.open()
            tryCompare(home.drawer, "opened", true)
            const entry = child(home.drawer.contentItem, "drawerEntry_dictionaries")
            compare(entry.text, "词典")
            const settings = child(home.drawer.contentItem, "drawerEntry_settings")
            verify(entry.mapToItem(null, 0, 0).y < settings.mapToItem(null, 0, 0).y)
            mouseClick(entry)
            tryCompare(home.drawer, "opened", false, 30000)
            tryCompare(test.stack, "depth", 2, 30000)
            tryCompare(test.stack, "busy", false)
            compare(test.stack.currentItem.objectName, "dictionariesPage")
            tryCompare(home.drawer, "visible", false)
            mouseClick(child(test.stack.currentItem, "dictionariesBack"))
            tryCompare(test.stack, "depth", 1)
        }

        // "bword://agni" in Lanman's entry for deva searches agni with the
        // switches as they were.
        function test_linkInAnEntrySearchesItsHeadword() {
            const home = open(desktopHome)
            const lookup = home.lookup
            lookup.searchText = "deva"
            lookup.search()
            tryVerify(() => cardOf(home, "Lanman") !== null, 5000)
            const card = cardOf(home, "Lanman")
            const view = child(card, "entryHtml")
            verify(view.html.indexOf("bword://agni") >= 0, view.html)
            const iast = lookup.isIast
            view.linkActivated("bword://agni")
            compare(lookup.searchText, "agni")
            compare(lookup.isIast, iast)
            tryVerify(() => cardOf(home, "Lanman") !== null
                      && cardOf(home, "Lanman").headword.indexOf("agni") >= 0, 5000)
            // Another scheme does nothing.
            child(cardOf(home, "Lanman"), "entryHtml").linkActivated("file:///etc/passwd")
            compare(lookup.searchText, "agni")
        }
        function cardOf(home, dictionary) {
            const cards = []
            const collect = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === "resultCard")
                        cards.push(c)
                    else
                        collect(c)
                }
            }
            collect(home)
            return cards.find(c => c.dictName === dictionary && c.visible) ?? null
        }
    }
}

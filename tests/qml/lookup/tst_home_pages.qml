import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Suvarkin

// Both home screens over the fixture databases, driven as a user would:
// typing, clicking, keys. Each test runs on the desktop and the phone layout
// unless it is about one of them.
Item {
    id: root
    width: 800
    height: 640

    Component { id: stackComponent; StackView { anchors.fill: parent } }
    Component { id: desktopPage; PcHomePage {} }
    Component { id: phonePage; MobileHomePage {} }
    TextEdit { id: pasteTarget; visible: false }

    TestCase {
        id: test
        name: "HomePages"
        when: windowShown

        property StackView stack
        property var page

        function open(layout) {
            test.stack = createTemporaryObject(stackComponent, root)
            test.stack.push(layout === "phone" ? phonePage : desktopPage)
            test.page = test.stack.currentItem
            tryCompare(test.page.StackView, "status", StackView.Active)
            return test.page
        }
        function child(name) {
            const item = findChild(test.page, name)
            verify(item, "no item named " + name)
            return item
        }
        // Every item under `item` named `name`, in the order they stand.
        function allNamed(item, name) {
            let found = []
            if (!item || !item.children)
                return found
            for (let i = 0; i < item.children.length; ++i) {
                const c = item.children[i]
                if (c.objectName === name)
                    found.push(c)
                found = found.concat(allNamed(c, name))
            }
            return found
        }
        function typeText(text) {
            for (const c of text)
                keyClick(c)
        }
        function focusField() {
            const field = child("searchField")
            mouseClick(field)
            verify(field.activeFocus)
            return field
        }
        function awaitResults(count) {
            tryCompare(test.page.lookup.results, "count", count)
            tryVerify(() => test.page.lookup.countTitle !== "")
        }
        function layouts_data() {
            return [{ tag: "desktop", layout: "desktop" }, { tag: "phone", layout: "phone" }]
        }

        function test_searchFlow_data() { return layouts_data() }
        function test_searchFlow(data) {
            const page = open(data.layout)
            verify(child("thanksCard").visible)
            const field = focusField()
            typeText("deva")
            keyClick(Qt.Key_Return)
            awaitResults(5)
            verify(!page.lookup.showWelcome)
            verify(!child("thanksCard").visible)
            verify(!field.activeFocus, "the search takes the focus away")
            compare(page.lookup.query, "deva")
            const title = child("countTitle")
            verify(title.visible)
            if (data.layout === "phone")
                compare(title.text, page.lookup.countTitle)
            else
                compare(title.html, "<center><span>" + page.lookup.countTitle + "</span></center>")
            tryVerify(() => findChild(page, "resultCard") !== null)
            const card = findChild(page, "resultCard")
            compare(card.headword, "deva")
            compare(card.dictName, data.layout === "phone" ? "   Tanvira" : "Tanvira")
        }

        function test_searchButtonSearchesAsTyped_data() { return layouts_data() }
        function test_searchButtonSearchesAsTyped(data) {
            const page = open(data.layout)
            focusField()
            typeText(" rama ")
            mouseClick(child("searchButton"))
            tryVerify(() => page.lookup.countTitle !== "")
            compare(page.lookup.query, " rama ")
            compare(page.lookup.results.count, 0)
            // The done key trims first.
            focusField()
            keyClick(Qt.Key_Return)
            awaitResults(1)
            compare(child("searchField").text, "rama")
        }

        function test_suggestionsAfterTheDelay_data() { return layouts_data() }
        function test_suggestionsAfterTheDelay(data) {
            const page = open(data.layout)
            const field = focusField()
            const list = child("suggestionList")
            tryVerify(() => !page.lookup.suggestions.busy) // the list opened with the focus
            typeText("deva")
            verify(!page.lookup.suggestions.busy, "waits for the text to rest")
            tryVerify(() => list.visible && !page.lookup.suggestions.busy)
            const rows = child("suggestionRows")
            compare(rows.count, data.layout === "phone" ? 3 : 5)
            if (data.layout === "desktop")
                compare(rows.itemAtIndex(0).title, "deva - Tanvira")
            // Nothing at all when there is no match.
            typeText("xyz")
            tryVerify(() => !page.lookup.suggestions.busy && page.lookup.suggestions.count === 0)
            tryVerify(() => !list.visible)
            verify(field.activeFocus)
        }

        function test_noSuggestionsInIastModeOnTheDesktop() {
            const page = open("desktop")
            mouseClick(child("iastSwitch"))
            tryCompare(page.lookup, "isIast", true)
            focusField()
            typeText("dev")
            tryVerify(() => page.lookup.suggestions.busy === false)
            compare(page.lookup.suggestions.count, 0)
            tryVerify(() => !child("suggestionList").visible)
        }

        function test_keyboardPicksASuggestion() {
            const page = open("desktop")
            const field = focusField()
            const list = child("suggestionList")
            typeText("dev")
            tryVerify(() => list.visible && !page.lookup.suggestions.busy)
            const rows = child("suggestionRows")
            compare(rows.currentIndex, -1)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(rows.currentIndex, 1)
            keyClick(Qt.Key_Up)
            compare(rows.currentIndex, 0)
            compare(rows.itemAtIndex(0).title, "deva - Tanvira")
            keyClick(Qt.Key_Return)
            awaitResults(5)
            compare(page.lookup.query, "deva")
            tryVerify(() => !list.visible)

            // Escape closes the list until the next edit. (The list opens
            // on the student's click, not on focus the program gives.)
            mouseClick(field)
            tryVerify(() => list.visible && !page.lookup.suggestions.busy)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !list.visible)
            verify(field.activeFocus)
            keyClick(Qt.Key_Backspace)
            tryVerify(() => list.visible)
        }

        function test_pickWithTheMouse() {
            const page = open("phone")
            focusField()
            typeText("ram")
            tryVerify(() => child("suggestionList").visible && !page.lookup.suggestions.busy)
            const rows = child("suggestionRows")
            compare(rows.count, 1)
            mouseClick(rows.itemAtIndex(0))
            awaitResults(1)
            compare(child("searchField").text, "rama")
        }

        function test_switchesRerunTheSearch_data() {
            return [
                { tag: "desktop IAST", layout: "desktop", name: "iastSwitch", property: "isIast", count: 4 },
                { tag: "desktop selectable", layout: "desktop", name: "selectableSwitch", property: "isSelectable", count: 5 },
                { tag: "phone IAST", layout: "phone", name: "iastSwitch", property: "isIast", count: 4 },
                { tag: "phone selectable", layout: "phone", name: "selectableSwitch", property: "isSelectable", count: 5 }
            ]
        }
        function test_switchesRerunTheSearch(data) {
            const page = open(data.layout)
            focusField()
            typeText("deva")
            keyClick(Qt.Key_Return)
            awaitResults(5)
            const toggle = child(data.name)
            mouseClick(toggle)
            verify(page.lookup[data.property])
            verify(toggle.checked)
            awaitResults(data.count)
            if (data.property === "isSelectable") {
                tryVerify(() => findChild(page, "entryText") !== null)
                const text = findChild(page, "entryText")
                verify(text.visible)
                compare(text.text, "天神")
            }
            mouseClick(toggle)
            verify(!page.lookup[data.property])
            verify(!toggle.checked)
            awaitResults(5)
        }

        // The result list begins right under the count area: the findings
        // between them take only the height of what they show.
        function test_resultsFollowTheCount_data() { return layouts_data() }
        function test_resultsFollowTheCount(data) {
            const page = open(data.layout)
            page.lookup.searchText = "deva"
            mouseClick(child("searchButton"))
            awaitResults(5)
            const findings = child("lookupFindings")
            tryCompare(findings, "height", 0)
            const list = child("resultList")
            const gap = () => list.mapToItem(page, 0, 0).y
                              - findings.mapToItem(page, 0, findings.height).y
            tryVerify(() => gap() < 20, 5000, "a gap of " + gap())
        }

        // How the text was read, the "您要找的是" row, the inflection cards and
        // the meaning switch, each leading to its entries with one tap.
        function test_readingLine_data() { return layouts_data() }
        function test_readingLine(data) {
            const page = open(data.layout)
            page.lookup.searchText = "देव"
            mouseClick(child("searchButton"))
            awaitResults(5)
            const note = child("readingNote")
            verify(note.visible)
            compare(note.text, "按 Devanagari 读作 deva")
            compare(note.textFormat, Text.PlainText)
            page.lookup.searchText = "deva"
            mouseClick(child("searchButton"))
            awaitResults(5)
            verify(!note.visible, "a plain key is searched as typed")
        }

        function test_caseCandidateRow_data() { return layouts_data() }
        function test_caseCandidateRow(data) {
            const page = open(data.layout)
            mouseClick(child("iastSwitch"))
            page.lookup.searchText = "rāma"
            mouseClick(child("searchButton"))
            tryVerify(() => findChild(page, "caseCandidate") !== null)
            verify(child("caseCandidates").visible)
            const candidate = findChild(page, "caseCandidate")
            compare(candidate.Accessible.name, "Rāma")
            // The click lands where the row stands once the search has settled.
            waitForRendering(page)
            mouseClick(candidate)
            awaitResults(1)
            compare(page.lookup.searchText, "Rāma")
            tryVerify(() => !child("caseCandidates").visible)
        }

        function test_inflectionCard_data() { return layouts_data() }
        function test_inflectionCard(data) {
            const page = open(data.layout)
            mouseClick(child("iastSwitch"))
            page.lookup.searchText = "devāḥ"
            mouseClick(child("searchButton"))
            tryVerify(() => findChild(page, "inflectionCard") !== null)
            const card = findChild(page, "inflectionCard")
            compare(card.Accessible.name, "devāḥ ← deva 阳 复 一格/呼格")
            verify(card.visible && card.height > 0)
            mouseClick(card)
            awaitResults(4)
            compare(page.lookup.searchText, "deva")
            tryVerify(() => findChild(page, "inflectionCard") === null)
        }

        // A form without entries of its own shows its reading's entries at
        // once, the reading framed and named above them.
        function test_readingShownAtOnce_data() { return layouts_data() }
        function test_readingShownAtOnce(data) {
            const page = open(data.layout)
            page.lookup.searchText = "devāḥ"
            mouseClick(child("searchButton"))
            awaitResults(4)
            compare(page.lookup.shownReading, 0)
            const note = child("resultsNote")
            verify(note.visible)
            compare(note.text, "下列为 deva 的条目")
            compare(page.lookup.searchText, "devāḥ")
        }

        // A compound's members are searched with one tap each.
        function test_compoundMembers_data() { return layouts_data() }
        function test_compoundMembers(data) {
            const page = open(data.layout)
            page.lookup.searchText = "devarāma"
            mouseClick(child("searchButton"))
            tryVerify(() => findChild(page, "compoundMember") !== null)
            const card = findChild(page, "inflectionCard")
            verify(card.Accessible.name.startsWith("devarāma = deva + Rāma"))
            const members = allNamed(card, "compoundMember")
            compare(members.length, 2)
            compare(members[1].Accessible.name, "Rāma")
            waitForRendering(page)
            mouseClick(members[1])
            awaitResults(1)
            compare(page.lookup.searchText, "rama")
        }

        // Several words: one row each, a tap opens the word's entries.
        function test_lineWordByWord_data() { return layouts_data() }
        function test_lineWordByWord(data) {
            const page = open(data.layout)
            page.lookup.searchText = "devāḥ rāmo"
            mouseClick(child("searchButton"))
            tryVerify(() => allNamed(page, "sentenceRow").length === 2)
            const rows = allNamed(page, "sentenceRow")
            compare(rows[0].Accessible.name, "devāḥ ← deva 阳 复 一格/呼格：god")
            compare(rows[1].Accessible.name, "rāmo ← Rāma 阳 单 一格：a proper name")
            verify(rows[1].visible && rows[1].height > 0)
            waitForRendering(page)
            mouseClick(rows[1])
            awaitResults(1)
            compare(page.lookup.searchText, "rama")
            tryVerify(() => allNamed(page, "sentenceRow").length === 0)
        }

        function test_meaningOffer_data() { return layouts_data() }
        function test_meaningOffer(data) {
            const page = open(data.layout)
            page.lookup.searchText = "god"
            mouseClick(child("searchButton"))
            const offer = child("meaningOffer")
            tryVerify(() => offer.visible)
            compare(offer.Accessible.name, "在释义中搜索“god”")
            tryVerify(() => offer.width > 0 && offer.height > 0, 5000, "laid out")
            // A raised button of a button's size, as wide as its text.
            verify(!offer.flat)
            compare(offer.height, offer.Material.buttonHeight + offer.topInset + offer.bottomInset)
            verify(offer.width < page.width / 2, "not stretched across the screen")
            mouseClick(offer)
            awaitResults(2)
            compare(page.lookup.searchText, "?god")
            verify(!offer.visible)
        }

        function test_meaningSwitch_data() { return layouts_data() }
        function test_meaningSwitch(data) {
            const page = open(data.layout)
            mouseClick(child("meaningSwitch"))
            verify(page.lookup.isMeaning)
            focusField()
            typeText("god")
            keyClick(Qt.Key_Return)
            awaitResults(2)
            tryCompare(child("readingNote"), "text", "释义搜索：god，共 2 条")
            verify(!child("indexProgress").visible)
        }

        function test_switchBeforeAnySearchShowsTheEmptyResultForm() {
            const page = open("phone")
            mouseClick(child("selectableSwitch"))
            verify(!page.lookup.showWelcome)
            verify(!child("thanksCard").visible)
            compare(page.lookup.results.count, 0)
            compare(page.lookup.countTitle, "")
        }

        function test_radioRowRerunsTheSearch() {
            const page = open("desktop")
            focusField()
            typeText("deva")
            keyClick(Qt.Key_Return)
            awaitResults(5)
            const orvel = child("radio_Orvel")
            mouseClick(orvel)
            compare(page.lookup.selectedDict, "Orvel")
            verify(orvel.checked)
            awaitResults(1)
            mouseClick(child("radio_tnv"))
            compare(page.lookup.selectedDict, "tnv")
            verify(!orvel.checked)
            awaitResults(2)
            mouseClick(child("radio_all"))
            compare(page.lookup.selectedDict, "")
            awaitResults(5)
        }

        function test_chooserRerunsTheSearch() {
            const page = open("phone")
            focusField()
            typeText("deva")
            keyClick(Qt.Key_Return)
            awaitResults(5)
            const chooser = child("dictChooser")
            compare(chooser.selectedLabel, "全部词典")
            chooser.forceActiveFocus()
            keyClick(Qt.Key_Down) // Tanvira
            compare(chooser.selectedLabel, "Tanvira")
            compare(page.lookup.selectedDict, "tnv")
            awaitResults(2)
            chooser.forceActiveFocus()
            keyClick(Qt.Key_Down) // Kolvera
            compare(page.lookup.selectedDict, "chinese-sanskrit")
            awaitResults(1)
            compare(page.lookup.chooserEntryText("Kolvera", chooser.selectedLabel), "Kolvera ✔")
        }

        function test_drawer_data() { return layouts_data() }
        function test_drawer(data) {
            const page = open(data.layout)
            const drawer = page.drawer
            // The drawer's screens and dialogs are compiled when first
            // opened: slow under the sanitizers' slow unwinder.
            const firstOpen = 30000
            mouseClick(child("menuButton"))
            tryCompare(drawer, "opened", true)
            const names = ["analysis", "template", "converter", "tanvira", "kolvera", "download", "about",
                           "history", "favourites", "analyses"]
            const texts = ["语法分析", "分析模板", "梵文转写", " Tanvira", " Kolvera", "程序下载", "作者Rudan",
                           "历史", "收藏", "我的分析"]
            for (let i = 0; i < names.length; ++i)
                compare(findChild(drawer.contentItem, "drawerEntry_" + names[i]).text, texts[i])
            compare(findChild(drawer.contentItem, "drawerTitle").text, "Suvarkin " + AppShell.version)

            // The about entry leaves the drawer open under its dialog.
            mouseClick(findChild(drawer.contentItem, "drawerEntry_about"))
            tryVerify(() => findChild(page, "aboutDialog") !== null, firstOpen)
            const about = findChild(page, "aboutDialog")
            tryCompare(about, "opened", true, firstOpen)
            verify(drawer.opened)
            about.close()
            tryVerify(() => findChild(page, "aboutDialog") === null, firstOpen)
            verify(drawer.opened)

            // A screen entry closes the drawer and pushes a full page.
            mouseClick(findChild(drawer.contentItem, "drawerEntry_converter"))
            tryCompare(drawer, "opened", false, firstOpen)
            tryCompare(test.stack, "depth", 2, firstOpen)
            compare(test.stack.currentItem.objectName, "convertPage")
            tryCompare(test.stack, "busy", false)
            // The drawer's shade takes clicks until it has slid away.
            tryCompare(drawer, "visible", false)
            mouseClick(findChild(test.stack.currentItem, "convertBack"))
            tryCompare(test.stack, "depth", 1)
            tryCompare(test.stack, "busy", false)

            mouseClick(child("menuButton"))
            tryCompare(drawer, "opened", true)
            mouseClick(findChild(drawer.contentItem, "drawerEntry_analysis"))
            tryCompare(drawer, "opened", false, firstOpen)
            tryCompare(test.stack, "depth", 2, firstOpen)
            compare(test.stack.currentItem.objectName, "singleAnalysis")
            tryCompare(test.stack, "busy", false)
        }

        function test_tapOutsideTakesTheFocus_data() { return layouts_data() }
        function test_tapOutsideTakesTheFocus(data) {
            const page = open(data.layout)
            const field = focusField()
            mouseClick(page, page.width / 2, page.height - 20)
            verify(!field.activeFocus)
            // Ctrl+F and Ctrl+L come back to the field.
            keySequence(StandardKey.Find)
            verify(field.activeFocus)
            mouseClick(page, page.width / 2, page.height - 20)
            keySequence("Ctrl+L")
            verify(field.activeFocus)
        }

        // The mode stays shown on the field's outline while it holds text.
        function test_fieldLabelStaysWithText_data() { return layouts_data() }
        function test_fieldLabelStaysWithText(data) {
            const page = open(data.layout)
            const field = focusField()
            typeText("deva")
            const label = child("searchFieldLabel")
            verify(label.visible)
            compare(label.text, "英文模糊搜索")
            mouseClick(child("iastSwitch"))
            tryCompare(page.lookup, "isIast", true)
            compare(field.text, "deva")
            verify(label.visible)
            compare(label.text, "IAST 精确搜索")
            // On the outline, above the typed text.
            fuzzyCompare(label.mapToItem(field, 0, label.height / 2).y, field.background.y, 1)
        }

        // The template's copy is confirmed by the same success alert as the
        // editor's and the converter's: the mark, the title and "确定".
        function test_templateAlert_data() { return layouts_data() }
        function test_templateAlert(data) {
            const page = open(data.layout)
            mouseClick(child("menuButton"))
            tryCompare(page.drawer, "opened", true)
            mouseClick(findChild(page.drawer.contentItem, "drawerEntry_template"))
            const dialog = child("templateDialog")
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.footer, "templateButton" + TemplateDialogState.Latin))
            const alert = child("infoAlert")
            tryCompare(alert, "opened", true)
            verify(findChild(alert.contentItem, "infoAlertMark").visible)
            compare(findChild(alert.contentItem, "infoAlertTitle").text, "信息")
            compare(alert.message, "分析文档模板内容复制到剪贴板,请打开文本编辑软件粘贴")
            const ok = findChild(alert.contentItem, "infoAlertOk")
            fuzzyCompare(ok.mapToItem(alert.contentItem, ok.width / 2, 0).x, alert.contentItem.width / 2, 1)
            mouseClick(ok)
            tryCompare(alert, "visible", false)
        }

        function test_desktopFieldHasTheFocusAtStart() {
            open("desktop")
            tryVerify(() => child("searchField").activeFocus)
        }

        function test_copyFromACard_data() { return layouts_data() }
        function test_copyFromACard(data) {
            const page = open(data.layout)
            focusField()
            typeText("rama")
            keyClick(Qt.Key_Return)
            awaitResults(1)
            tryVerify(() => findChild(page, "resultCard") !== null)
            const card = findChild(page, "resultCard")
            const copy = findChild(card, "copyButton")
            compare(copy.ToolTip.text, "复制单词解释到系统剪贴板")
            mouseClick(copy)
            pasteTarget.text = ""
            pasteTarget.paste()
            compare(pasteTarget.text, "Rāma ( राम ):\n\na proper name")
            // Ctrl+C on the focused card does the same.
            pasteTarget.text = "x"
            pasteTarget.selectAll()
            pasteTarget.copy()
            mouseClick(card)
            verify(card.activeFocus)
            keySequence(StandardKey.Copy)
            pasteTarget.text = ""
            pasteTarget.paste()
            compare(pasteTarget.text, "Rāma ( राम ):\n\na proper name")
        }

        function test_iosShowsTheThanksCardOnly() {
            const page = open("phone")
            verify(child("searchField").visible)
            page.lookup.platform = Platform.IOS
            verify(!child("searchField").visible)
            verify(child("thanksOnlyCard").visible)
            // The drawer works as on Android.
            mouseClick(child("menuButton"))
            tryCompare(page.drawer, "opened", true)
        }

        function test_title() {
            const page = open("desktop")
            // No version reported by the application here: the bare name.
            compare(page.title, "Suvarkin")
            compare(child("pageTitle").text, "Suvarkin")
        }
    }
}

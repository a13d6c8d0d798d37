pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Suvarkin
import "../user/ListOpening.js" as ListOpening

// What the drawer entries do, for both home screens: the grammar analysis
// and converter screens are pushed as full pages; the template dialog and
// the about dialog open over the drawer; the links open the browser and
// leave the drawer open. The template text lives here, as long as the home
// screen does.
QtObject {
    id: actions
    required property HomeDrawer drawer
    required property Item page

    readonly property TemplateDialogState templateState: TemplateDialogState {
        formFactor: AppShell.formFactor
    }
    // Screens and dialogs the first frame does not show are named by their
    // files, so that they are loaded and compiled when first opened, not
    // with the home screen. The template dialog and its alert are kept for
    // the next opening.
    readonly property url analysisPage: Qt.resolvedUrl("../analysis/SingleAnalysis.qml")
    readonly property url converterPage: Qt.resolvedUrl("../converter/ConvertPage.qml")
    readonly property url settingsPage: Qt.resolvedUrl("../settings/SettingsPage.qml")
    readonly property url dictionariesPage: Qt.resolvedUrl("../dictionaries/DictionariesPage.qml")
    property var templateDialog: null
    // The same success alert as the editor's and the converter's; its
    // title is "信息", as the template's.
    property var copiedAlert: null

    function make(file: string, properties: var) {
        const component = Qt.createComponent(Qt.resolvedUrl(file))
        if (component.status !== Component.Ready) {
            console.warn(component.errorString())
            return null
        }
        return component.createObject(actions.page, properties)
    }
    function openTemplateDialog() {
        if (!actions.templateDialog) {
            actions.templateDialog = actions.make("../analysis/TemplateDialog.qml",
                                                  {dialogState: actions.templateState})
            actions.templateDialog.copied.connect((title, message) => actions.showCopied(message))
        }
        actions.templateDialog.open()
    }
    function showCopied(message: string) {
        if (!actions.copiedAlert)
            actions.copiedAlert = actions.make("../common/InfoAlert.qml", {})
        actions.copiedAlert.show(message)
    }

    // Opens "历史", "收藏" or "我的分析"; picking a row runs the search, opens
    // the favourite's entries or reopens the analysis.
    function openList(kind: int) {
        ListOpening.openList(actions.page.StackView.view, kind, entry => {
            if (kind === UserList.History)
                actions.page.lookup.runSearch(entry.text, entry.iast, entry.dict)
            else
                actions.page.lookup.openFavourite(entry.dict, entry.name)
        }, entry => kind === UserList.Analyses
               ? {page: actions.analysisPage, properties: {openId: entry.id}} : null)
    }

    readonly property Connections drawerEntries: Connections {
        target: actions.drawer
        function onAnalysisRequested() {
            actions.page.StackView.view.push(actions.analysisPage, {resume: true})
        }
        function onTemplateRequested() {
            actions.openTemplateDialog()
        }
        function onConverterRequested() {
            actions.page.StackView.view.push(actions.converterPage)
        }
        function onTanviraRequested() {
            Links.launchtnvurl()
        }
        function onKolveraRequested() {
            Links.launchkvrurl()
        }
        function onDownloadRequested() {
            Links.launchdownurl()
        }
        function onHistoryRequested() {
            actions.openList(UserList.History)
        }
        function onFavouritesRequested() {
            actions.openList(UserList.Favourites)
        }
        function onAnalysesRequested() {
            actions.openList(UserList.Analyses)
        }
        function onDictionariesRequested() {
            actions.page.StackView.view.push(actions.dictionariesPage)
        }
        function onSettingsRequested() {
            actions.page.StackView.view.push(actions.settingsPage)
        }
        function onAboutRequested() {
            const dialog = actions.make("../common/AboutDialog.qml", {})
            dialog.closed.connect(dialog.destroy)
            dialog.open()
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Suvarkin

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
    // The template dialog and its alert are made when first opened (the
    // first frame does not show them) and kept for the next opening.
    property TemplateDialog templateDialog: null
    property MessageAlert copiedAlert: null
    readonly property Component templateDialogComponent: Component {
        TemplateDialog {
            dialogState: actions.templateState
            onCopied: (title, message) => actions.showCopied(title, message)
        }
    }
    readonly property Component copiedAlertComponent: Component { MessageAlert {} }
    readonly property Component aboutDialog: Component { AboutDialog {} }

    function openTemplateDialog() {
        if (!actions.templateDialog)
            actions.templateDialog = actions.templateDialogComponent.createObject(actions.page)
        actions.templateDialog.open()
    }
    function showCopied(title: string, message: string) {
        if (!actions.copiedAlert)
            actions.copiedAlert = actions.copiedAlertComponent.createObject(actions.page)
        actions.copiedAlert.show(title, message)
    }

    readonly property Component analysisPage: Component { SingleAnalysis {} }
    readonly property Component converterPage: Component { ConvertPage {} }

    readonly property Connections drawerEntries: Connections {
        target: actions.drawer
        function onAnalysisRequested() {
            actions.page.StackView.view.push(actions.analysisPage)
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
        function onAboutRequested() {
            const dialog = actions.aboutDialog.createObject(actions.page)
            dialog.closed.connect(dialog.destroy)
            dialog.open()
        }
    }
}

// Opening one of the student's lists (UserList.History, .Favourites, .Analyses)
// over a screen: the list page is pushed on the screen's stack, and a picked
// row leaves the list and goes back to the screen that opened it.
.pragma library

// Pushes the list of `kind` on `view`. A picked row pops the list and goes
// to `picked(entry)`; where `replacement(entry)` names a screen
// ({page, properties}), that screen takes the list's place instead.
function openList(view, kind, picked, replacement)
{
    const list = view.push(Qt.resolvedUrl("UserListPage.qml"), {kind : kind})
    list.activated.connect(entry => {
        const next = replacement ? replacement(entry) : null
        if (next)
        {
            view.replace(list, next.page, next.properties)
            return
        }
        view.pop()
        picked(entry)
    })
    return list
}

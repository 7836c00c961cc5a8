/*
 * Puts a Qt window over CVekVarDlgLogic. The widget owns the controls and passes each user action
 * to the logic: category, number, refresh, cell click, spin step, Enter, focus loss. It then
 * redraws from the logic's state through ShowSelector, ShowList and ShowStatus. The editors sit in
 * the list's viewport over the value cell: an edit box with a two-arrow spin at its right, and a
 * drop-down. A click opens the one the logic's EditorRequest names. m_updating mutes the combo
 * signals while they are refilled, and every show and hide runs Initialise, which returns to the
 * mode's default category.
 */
#include "variables/VekVarDlg.h"

#include "app/core/AppContext.h"
#include "link/ui/LinkHealthMonitor.h"
#include "variables/DBListCtrl.h"
#include "variables/RefreshBtnT.h"
#include "variables/VariableTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

namespace {

// The spin takes this many pixels at the right of the value cell, and the edit box takes the rest.
constexpr int kSpinWidth = 15;
constexpr int kListTop = 40;
constexpr int kListHeightLess = 100;
constexpr int kStatusAboveBottom = 40;
// Layout is computed as if the window were at least 600 by 400.
constexpr int kMinLayoutWidth = 600;
constexpr int kMinLayoutHeight = 400;
// Added to the widest entry's text width to give the drop-down's popup list its minimum width.
constexpr int kDropDownExtra = 10;
const QColor kListBackground(245, 245, 220);
const QColor kButtonFace(255, 218, 185);
const QColor kRed(255, 0, 0);

// Maps a category to its drop-down text id; 0 comes back only for a value outside the enum.
int CategoryTextId(VarCategory category)
{
    switch (category) {
    case VarCategory::Global:
        return VarText::kGlobalSettings;
    case VarCategory::Motor:
        return VarText::kMotorSetting;
    case VarCategory::CoordSystem:
        return VarText::kCoordSystemSetting;
    case VarCategory::MotorIo:
        return VarText::kMotorIo;
    case VarCategory::Inputs:
        return VarText::kInputs;
    case VarCategory::Outputs:
        return VarText::kOutputs;
    }
    return 0;
}

// NoFocus keeps the click from taking the focus, and auto repeat sends clicked again while the
// button is held, each one stepping the value.
QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    return button;
}

} // namespace

// m_logic is the first member, so it is built before CreateControls reads its mode. Geometry is
// set later, in resizeEvent.
CVekVarDlg::CVekVarDlg(CAppContext& context, int mode, QWidget* parent, const char* dbPath)
    : QWidget(parent, Qt::Window), m_logic(context, mode, dbPath)
{
    setObjectName(QStringLiteral("VekVarDlg"));
    setWindowTitle(VariableTexts().Text(VarText::kTitle));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kMinWidth + 200, kMinHeight + 100);
    CreateControls();
    ConnectControls();
    FollowLinkHealth(context.LinkHealth());
}

// A null monitor leaves the values unfollowed.
void CVekVarDlg::FollowLinkHealth(const CLinkHealthMonitor* health)
{
    if (health == nullptr)
        return;
    // Only the value cells change: an open editor stays where it is.
    connect(health, &CLinkHealthMonitor::StateChanged, this, [this](ELinkState state) {
        // The logic answers false for Connected, so only a stale or offline change redraws every
        // row's value cell.
        if (!m_logic.FollowLinkState(state))
            return;
        for (int row = 0; row < m_logic.List().RowCount(); ++row)
            m_list->ShowValue(m_logic.List(), row);
    });
}

void CVekVarDlg::CreateControls()
{
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("Category"));
    m_numberLabel = new QLabel(this);
    m_numberLabel->setObjectName(QStringLiteral("NumberLabel"));
    m_number = new QComboBox(this);
    m_number->setObjectName(QStringLiteral("Number"));

    m_refresh = new CRefreshBtnT(VariableTexts().Text(VarText::kRefresh), this);
    m_refresh->setObjectName(QStringLiteral("Refresh"));
    m_refresh->SetPointFont(m_logic.Mode() == CVekVarDlgLogic::kIMode ? 100 : 90,
                            VariableTexts().Text(VarText::kRefreshFont));
    m_refresh->SetFaceColour(kButtonFace);

    m_list = new CDBListCtrl(this);
    QPalette listPalette = m_list->palette();
    listPalette.setColor(QPalette::Base, kListBackground);
    m_list->setPalette(listPalette);

    // The editors are children of the list viewport, so the rectangle from CellRect is used
    // directly as their geometry.
    m_edit = new QLineEdit(m_list->viewport());
    m_edit->setObjectName(QStringLiteral("ValueEdit"));
    QPalette editPalette = m_edit->palette();
    editPalette.setColor(QPalette::Base, kRed);
    m_edit->setPalette(editPalette);
    m_edit->setFrame(false);

    m_spin = new QWidget(m_list->viewport());
    m_spin->setObjectName(QStringLiteral("ValueSpin"));
    QToolButton* up = MakeArrow(Qt::UpArrow, m_spin);
    QToolButton* down = MakeArrow(Qt::DownArrow, m_spin);
    up->setObjectName(QStringLiteral("SpinUp"));
    down->setObjectName(QStringLiteral("SpinDown"));
    // A click on the spin leaves the focus in the edit box (else the list
    // would take it and the edit box would commit).
    for (QWidget* part : {static_cast<QWidget*>(up), static_cast<QWidget*>(down), m_spin})
        part->setFocusProxy(m_edit);
    connect(up, &QToolButton::clicked, this, [this] { StepSpin(1); });
    connect(down, &QToolButton::clicked, this, [this] { StepSpin(-1); });

    m_dropDown = new QComboBox(m_list->viewport());
    m_dropDown->setObjectName(QStringLiteral("ValueDropDown"));
    m_dropDown->setView(new QListView(m_dropDown));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    QPalette statusPalette = m_status->palette();
    statusPalette.setColor(QPalette::WindowText, kRed);
    m_status->setPalette(statusPalette);

    // All three editors start hidden until a click opens one.
    m_edit->hide();
    m_spin->hide();
    m_dropDown->hide();
}

void CVekVarDlg::ConnectControls()
{
    // The combos also signal while they are cleared and refilled; m_updating makes those signals
    // no-ops.
    connect(m_category, &QComboBox::currentIndexChanged, this, &CVekVarDlg::OnCategoryChanged);
    connect(m_number, &QComboBox::currentIndexChanged, this, &CVekVarDlg::OnNumberChanged);
    connect(m_refresh, &QPushButton::clicked, this, &CVekVarDlg::OnRefresh);
    // Scrolling moves cells away from under the editors, so they are closed without writing.
    connect(m_list, &CDBListCtrl::scrolled, this, &CVekVarDlg::HideEditors);
    // Accepting an entry, or closing the list, hides the status line.
    connect(m_dropDown, &QComboBox::activated, this, [this] {
        m_logic.DropDownClosed();
        ShowStatus();
    });
    // The viewport is watched for clicks; the edit box and the drop-down are watched for focus
    // loss and Escape.
    m_list->viewport()->installEventFilter(this);
    m_edit->installEventFilter(this);
    m_dropDown->installEventFilter(this);
}

void CVekVarDlg::Reopen(int mode)
{
    // SetMode returns true only when the mode actually changes. A visible window asked again in
    // the same mode keeps its list and editors, and only its status is cleared.
    const bool switched = m_logic.SetMode(mode);
    if (switched) {
        m_refresh->SetPointFont(mode == CVekVarDlgLogic::kIMode ? 100 : 90,
                                VariableTexts().Text(VarText::kRefreshFont));
    }
    // Showing initialises the window, which puts the edit hint in the status
    // line: so the window is shown (once, in the mode asked for) before the
    // status is cleared.
    if (!isVisible())
        show();
    else if (switched)
        Initialise();
    m_logic.ClearStatus();
    ShowStatus();
}

void CVekVarDlg::Initialise()
{
    HideEditors();
    m_logic.Initialise();
    ShowCategories();
    ShowSelector();
    ShowList(true);
    ShowStatus();
}

void CVekVarDlg::ShowCategories()
{
    m_updating = true;
    m_category->clear();
    const std::vector<VarCategory> categories = m_logic.Categories();
    for (VarCategory category : categories)
        m_category->addItem(VariableTexts().Text(CategoryTextId(category)), static_cast<int>(category));
    const auto selected = std::find(categories.begin(), categories.end(), m_logic.Category());
    // A category missing from the list selects the first item, index 0.
    m_category->setCurrentIndex(selected == categories.end() ? 0 : int(selected - categories.begin()));
    m_updating = false;
}

void CVekVarDlg::ShowSelector()
{
    // Label and selector are hidden together for categories without a number.
    const bool shown = m_logic.SelectorShown();
    m_numberLabel->setVisible(shown);
    m_number->setVisible(shown);
    if (!shown)
        return;
    m_updating = true;
    m_numberLabel->setText(VariableTexts().Text(m_logic.SelectorLabelId()));
    // Items are rebuilt only when the count differs. Moving from Motor with 8 motors to
    // CoordSystem rebuilds them, while equal counts keep the items.
    if (m_number->count() != m_logic.SelectorCount()) {
        m_number->clear();
        for (int number = 1; number <= m_logic.SelectorCount(); ++number)
            m_number->addItem(QString::number(number));
    }
    // The logic clamps the number to 1..SelectorCount, so number minus 1 is always a valid index.
    m_number->setCurrentIndex(m_logic.Number() - 1);
    m_updating = false;
}

void CVekVarDlg::ShowList(bool fillWidths)
{
    // Refresh passes false; category, number and Initialise pass true.
    m_list->ShowData(m_logic.List(), fillWidths);
}

void CVekVarDlg::ShowStatus()
{
    const int id = m_logic.StatusTextId();
    // Id 0 gives an empty text while the label may stay visible. An example is M mode outside the
    // output IO, where SetEditHint sets id 0 with the status shown.
    m_status->setText(id == 0 ? QString() : VariableTexts().Text(id));
    m_status->setVisible(m_logic.StatusShown());
}

void CVekVarDlg::OnCategoryChanged(int index)
{
    // Index -1 comes from clearing the combo.
    if (m_updating || index < 0)
        return;
    HideEditors();
    m_logic.ChangeCategory(static_cast<VarCategory>(m_category->itemData(index).toInt()));
    ShowSelector();
    ShowList(true);
    ShowStatus();
}

void CVekVarDlg::OnNumberChanged(int index)
{
    if (m_updating || index < 0)
        return;
    HideEditors();
    // Item index 0 is number 1.
    m_logic.ChangeNumber(index + 1);
    ShowList(true);
    ShowStatus();
}

void CVekVarDlg::OnRefresh()
{
    HideEditors();
    // The logic refills the same category and number. ShowSelector then rebuilds the number items
    // if the motor count has changed.
    m_logic.Refresh();
    ShowSelector();
    ShowList(false);
    ShowStatus();
}

void CVekVarDlg::ClickCell(int row, int column)
{
    // Selecting may scroll the row into view, which hides the editors: so
    // first select, then open.
    if (row >= 0 && row < m_list->rowCount()) {
        m_list->selectRow(row);
        m_list->scrollTo(m_list->model()->index(row, CDBListData::kValueColumn));
    }
    // Any editor still open closes without writing before the new one opens. A row of -1 from
    // rowAt, outside the rows, makes the logic return an empty request.
    HideEditors();
    OpenEditor(m_logic.Click(row, column));
}

void CVekVarDlg::OpenEditor(const EditorRequest& request)
{
    if (request.kind == EditorKind::None)
        return;
    const QRect cell = m_list->CellRect(request.row, CDBListData::kValueColumn);
    // The drop-down is sized to the cell, but its popup list is widened to the widest entry plus
    // 10 pixels so the entries are not cut.
    if (request.kind == EditorKind::DropDown) {
        m_dropDown->clear();
        int widest = 0;
        const QFontMetrics metrics(m_dropDown->font());
        for (const std::string& entry : request.entries) {
            const QString text = QString::fromStdString(entry);
            m_dropDown->addItem(text);
            widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        m_dropDown->setCurrentIndex(request.selected);
        m_dropDown->setGeometry(cell);
        m_dropDown->view()->setMinimumWidth(widest + kDropDownExtra);
        m_dropDown->show();
        m_dropDown->setFocus();
        return;
    }
    m_edit->setText(QString::fromStdString(request.text));
    // Example: a cell at x 200 that is 120 wide gives an edit box 105 wide, and the spin goes at x
    // 305 (right 319 + 1 - 15). The width stays at least 1 for narrow cells.
    m_edit->setGeometry(cell.x(), cell.y(), std::max(1, cell.width() - kSpinWidth), cell.height());
    m_edit->show();
    m_edit->setFocus();
    // With all text selected, typing replaces the shown value.
    m_edit->selectAll();
    m_spin->setGeometry(cell.right() + 1 - kSpinWidth, cell.y(), kSpinWidth, cell.height());
    const auto buttons = m_spin->findChildren<QToolButton*>();
    for (QToolButton* button : buttons) {
        const bool up = button->arrowType() == Qt::UpArrow;
        // The up arrow takes the top half, rounded down, and the down arrow takes the rest. A cell
        // 21 high gives up 10 and down 11 from y 10.
        button->setGeometry(0, up ? 0 : cell.height() / 2, kSpinWidth,
                            up ? cell.height() / 2 : cell.height() - cell.height() / 2);
    }
    m_spin->show();
}

void CVekVarDlg::StepSpin(int step)
{
    // Steps only while the edit box is shown; the drop-down has no spin.
    if (!m_edit->isVisible())
        return;
    // The logic clamps and formats the text. For the output IO it gives an integer from 0 to 2.
    // Elsewhere it stays within the row's bounds with four decimals: "1.5" stepped up against an
    // upper bound of 2 becomes 2.
    m_edit->setText(QString::fromStdString(m_logic.SpinStep(m_edit->text().toStdString(), step)));
}

void CVekVarDlg::CommitEditor()
{
    // The editor is read only while a window of the application has the
    // keyboard focus; otherwise the value stays 0.
    std::optional<std::string> text;
    if (QApplication::focusWidget() != nullptr) {
        // The text is read from the editor kind the logic has open, not from whichever widget is
        // visible.
        text = m_logic.Editor() == EditorKind::DropDown ? m_dropDown->currentText().toStdString()
                                                        : m_edit->text().toStdString();
    }
    const CommitOutcome outcome = m_logic.Commit(text);
    switch (outcome) {
    case CommitOutcome::Nothing:
        // Nothing open or nothing writable: the status is left untouched.
        return;
    case CommitOutcome::OutOfRange:
        // An out-of-range value keeps the editor open for correction, and only the status changes.
        break;
    case CommitOutcome::Written:
        m_list->ShowValue(m_logic.List(), m_logic.SelectedRow());
        m_edit->hide();
        m_spin->hide();
        m_dropDown->hide();
        break;
    case CommitOutcome::Failed:
        // A failed write also closes the editor, since the logic has marked it closed before
        // querying, but the cell keeps its old value.
        m_edit->hide();
        m_spin->hide();
        m_dropDown->hide();
        break;
    }
    ShowStatus();
}

void CVekVarDlg::HideEditors()
{
    // The logic is told first, so a later Commit, such as Enter, writes nothing.
    m_logic.HideEditors();
    m_edit->hide();
    m_spin->hide();
    m_dropDown->hide();
}

void CVekVarDlg::EditFocusLost()
{
    // The visibility check makes any later FocusOut from the same editor a no-op.
    if (!m_edit->isVisible())
        return;
    m_edit->hide();
    m_spin->hide();
    CommitEditor();
    // Even a refused value leaves no editor open: the focus went elsewhere.
    m_logic.HideEditors();
}

void CVekVarDlg::DropDownFocusLost()
{
    if (!m_dropDown->isVisible())
        return;
    m_dropDown->hide();
    CommitEditor();
    m_logic.HideEditors();
}

bool CVekVarDlg::eventFilter(QObject* watched, QEvent* event)
{
    // On release: the list has then selected the row and scrolled it into view.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Returning false lets the list handle the release too.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        ClickCell(m_list->rowAt(at.y()), m_list->columnAt(at.x()));
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // The drop-down's own list taking the focus is not leaving it; nor is
        // switching to another window, which would otherwise write a value
        // read without focus (0) to the controller. The editor stays open.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost any other way, such as a click, Tab or the editor being hidden, commits the
        // value.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == m_edit)
                EditFocusLost();
            else if (watched == m_dropDown)
                DropDownFocusLost();
        }
    }
    if (watched == m_dropDown && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_logic.DropDownCancelled();
        m_dropDown->hide();
        ShowStatus();
        // Escape closes the drop-down without writing. The logic marks it closed and hides the
        // status, and the event is consumed so the combo does not handle it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CVekVarDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The logic decides whether anything is open; with no editor shown, Commit returns
        // Nothing.
        CommitEditor();
        return;
    case Qt::Key_Escape:
        return; // does nothing
    default:
        QWidget::keyPressEvent(event);
    }
}

void CVekVarDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Every show reads the list afresh from the mode's default category.
    Initialise();
}

void CVekVarDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hide resets the window too, so it opens next time on the default category.
    Initialise();
}

void CVekVarDlg::closeEvent(QCloseEvent* event)
{
    // The window is only hidden, so it survives for Reopen to show again; hideEvent then resets
    // it.
    event->ignore();
    hide();
}

void CVekVarDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Cells move with the new size, so open editors are closed without writing before the layout
    // changes.
    HideEditors();
    LayoutControls();
}

void CVekVarDlg::LayoutControls()
{
    const int width = std::max(this->width(), kMinLayoutWidth);
    const int height = std::max(this->height(), kMinLayoutHeight);
    m_category->setGeometry(10, 8, 220, 26);
    m_numberLabel->setGeometry(250, 8, 170, 26);
    m_number->setGeometry(430, 8, 80, 26);
    m_refresh->setGeometry(530, 6, 100, 30);
    // Example: at 1000 by 700 the list spans 0,40 to 1000 wide and 600 high, and the status line
    // sits at y 660, 980 wide.
    m_list->setGeometry(0, kListTop, width, height - kListHeightLess);
    m_status->setGeometry(10, height - kStatusAboveBottom, width - 20, 24);
    // Runs after the list has its new geometry.
    m_list->ApplyLayoutWidths();
}

/*
 * Builds the account, player-name and deletion popups in code and offers each as a pool template.
 * Every builder follows one path: look::Popup gives the frame, the widgets go into its body, and
 * the popup's component is added to the root and pointed at them. The login and deletion builders
 * also fetch the templates of the popups that can follow them. The functions at the end tie each
 * builder to its template.
 */
#include "services/accounts/AccountScreens.h"

#include "game/base/PoolExtensions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilders.h"
#include "screens/look/Look.h"
#include "services/accounts/AccountPopups.h"
#include "services/accounts/ChangeNameRequestPrefab.h"
#include "services/accounts/DeletePlayerAccountPrefab.h"

namespace game {

using engine::GameObject;
using engine::TextAnchor;

namespace accounts {

// Makes a rounded well with two stretched labels and an input field on top of them. The labels
// come first because the field is given pointers to both.
engine::InputField& TextField(GameObject& parent, const char* name, std::string_view placeholder, bool password) {
    GameObject& well = GameObject::CreateUI(name, &parent);
    look::Size(well, -1.0f, kFieldHeight, 1.0f);
    engine::AddImage(well, look::kInsetColor, "round");
    engine::Label& text = engine::AddLabel(engine::CreateStretched("Text", well, 12, 12), "", look::kBodySize, look::kText);
    // What the player types is shown as typed, never read as markup.
    text.SetRichText(false);
    // Uses the same insets and size as the text label, so typed text starts where the hint stood.
    engine::Label& hint =
        engine::AddLabel(engine::CreateStretched("Placeholder", well, 12, 12), placeholder, look::kBodySize,
                         look::kFaintText);
    hint.SetItalic(true);
    auto& field = well.AddComponent<engine::InputField>();
    field.SetTextComponent(&text);
    field.SetPlaceholder(&hint);
    // Masks the field from the moment it is built. AccountPopup sets the same content type again
    // on its password field at each opening.
    if (password) field.SetContentType(engine::InputField::ContentType::Password);
    return field;
}

} // namespace accounts

namespace {

// The warning line under a popup's fields: wraps, in the refusal colour.
engine::Label& Warning(GameObject& body, const char* name) {
    // Starts empty; the popup's component receives the label and writes the messages.
    return look::Paragraph(body, name, "", look::kSmallSize, TextAnchor::UpperLeft, look::kDanger);
}

// The warning is made between the fields and the button, next to the input it speaks about.
GameObject& BuildCreateAccount(GameObject* parent) {
    look::PopupParts popup = look::Popup("CreateAccountPrefab", parent, "Create account");
    GameObject& body = *popup.body;
    engine::InputField& email = accounts::TextField(body, "Email", "E-mail");
    engine::InputField& password = accounts::TextField(body, "Password", "Password", true);
    engine::Label& warning = Warning(body, "WarningMessage");
    engine::Button& create = look::TextButton(body, "CreateAccount", "Create account", look::ButtonStyle::Primary);

    // The component finds no widgets by name. A widget added to this popup does nothing for it
    // until its pointer is set here.
    auto& prefab = popup.root->AddComponent<CreateAccountPrefab>();
    prefab.close = popup.close;
    prefab.createAccount = &create;
    prefab.email = &email;
    prefab.password = &password;
    prefab.warningMessage = &warning;
    return *popup.root;
}

// Has no password field, so the component's password pointer stays null. The null checks in
// AccountPopup exist for such a case.
GameObject& BuildSendRecoveryEmail(GameObject* parent) {
    look::PopupParts popup = look::Popup("SendRecoveryEmailPrefab", parent, "Forgot password");
    GameObject& body = *popup.body;
    look::Paragraph(body, "Explain", "We send a mail to reset the password of the account of this address.",
                    look::kSmallSize, TextAnchor::UpperLeft, look::kFaintText);
    engine::InputField& email = accounts::TextField(body, "Email", "E-mail");
    engine::Label& warning = Warning(body, "WarningMessage");
    engine::Button& send =
        look::TextButton(body, "SendRecoveryEmail", "Send recovery mail", look::ButtonStyle::Primary);

    auto& prefab = popup.root->AddComponent<SendRecoveryEmailPrefab>();
    prefab.email = &email;
    prefab.warningMessage = &warning;
    prefab.close = popup.close;
    prefab.sendRecoveryEmail = &send;
    return *popup.root;
}

// The login button is the primary one; creating an account and recovering a password share a
// smaller row beneath it.
GameObject& BuildLoginToAccount(GameObject* parent) {
    look::PopupParts popup = look::Popup("LoginToAccountPrefab", parent, "Account");
    GameObject& body = *popup.body;
    look::Paragraph(body, "Explain", "Log in to keep your progress on every device.", look::kSmallSize,
                    TextAnchor::UpperLeft, look::kFaintText);
    engine::InputField& email = accounts::TextField(body, "Email", "E-mail");
    engine::InputField& password = accounts::TextField(body, "Password", "Password", true);
    engine::Label& warning = Warning(body, "WarningMessage");
    engine::Button& login = look::TextButton(body, "Login", "Log in", look::ButtonStyle::Primary);
    GameObject& row = look::Row("More", body);
    engine::Button& create =
        look::TextButton(row, "CreateAccount", "Create account", look::ButtonStyle::Secondary, -1.0f,
                         look::kSmallButtonHeight, look::kSmallSize);
    engine::Button& forgot =
        look::TextButton(row, "ForgotPassword", "Forgot password", look::ButtonStyle::Plain, -1.0f,
                         look::kSmallButtonHeight, look::kSmallSize);

    auto& prefab = popup.root->AddComponent<LoginToAccountPrefab>();
    prefab.close = popup.close;
    prefab.login = &login;
    prefab.createAccount = &create;
    prefab.forgotPassword = &forgot;
    prefab.email = &email;
    prefab.password = &password;
    prefab.warningMessage = &warning;
    // The component keeps these addresses and spawns from them at a press, so both templates must
    // outlive the popup. Neither of the two builders asks for a template in turn, so fetching them
    // here cannot loop back to the login popup.
    prefab.sendRecoveryEmailPrefab = &SendRecoveryEmailPopupTemplate();
    prefab.createAccountPrefab = &CreateAccountPopupTemplate();
    return *popup.root;
}

GameObject& BuildChangeNameRequest(GameObject* parent) {
    look::PopupParts popup = look::Popup("ChangeNameRequestPrefab", parent, "Player name");
    GameObject& body = *popup.body;
    // Tells the player the naming rule. The builder puts no limit on the field itself, so this
    // sentence has to be kept in step with the rule by hand.
    look::Paragraph(body, "Explain", "Letters, digits, spaces, \".\" and \"_\", up to 16 characters.",
                    look::kSmallSize, TextAnchor::UpperLeft, look::kFaintText);
    engine::InputField& name = accounts::TextField(body, "PlayerName", "New name");
    engine::Label& error = Warning(body, "ErrorMessage");
    // Built without a caption, so the button shows no price until one is written to its label.
    engine::Button& send = look::TextButton(body, "SendRequest", "", look::ButtonStyle::Primary);
    // The price is the send button's caption.
    engine::Label* cost = look::CaptionOf(send);

    auto& prefab = popup.root->AddComponent<ChangeNameRequestPrefab>();
    prefab.closeButton = popup.close;
    prefab.sendRequest = &send;
    prefab.playerName = &name;
    prefab.errorMessage = &error;
    prefab.changeCost = cost;
    return *popup.root;
}

// Shared by both deletion confirmations. Confirm can be any component with `close` and `confirm`
// button pointers; it appears in no parameter, so the caller has to name it explicitly.
template <class Confirm>
GameObject& BuildConfirm(GameObject* parent, const char* name, std::string_view question) {
    // Both confirmations carry this same title, which leaves the question as the text that tells
    // the player what will be deleted.
    look::PopupParts popup = look::Popup(name, parent, "Delete account");
    GameObject& body = *popup.body;
    look::Paragraph(body, "Question", question, look::kBodySize);
    engine::Button& confirm = look::TextButton(body, "Confirm", "Delete", look::ButtonStyle::Danger);

    auto& prefab = popup.root->AddComponent<Confirm>();
    prefab.close = popup.close;
    prefab.confirm = &confirm;
    return *popup.root;
}

// The narrower deletion: its question speaks of this game's data only.
GameObject& BuildConfirmAccountDeletion(GameObject* parent) {
    return BuildConfirm<ConfirmAccountDeletionPrefab>(
        parent, "ConfirmAccountDeletionPrefab",
        "Delete this game's data on the server? The game closes when it is done.");
}

// The wider deletion: its question names every game under the account.
GameObject& BuildConfirmMasterAccountDeletion(GameObject* parent) {
    return BuildConfirm<ConfirmMasterAccountDeletionPrefab>(
        parent, "ConfirmMasterAccountDeletionPrefab",
        "Delete your whole account, with every game under it? The game closes when it is done.");
}

// Offers the two extents of deletion side by side, both in the danger style, and gives the
// component one confirmation template for each.
GameObject& BuildDeletePlayerAccount(GameObject* parent) {
    look::PopupParts popup = look::Popup("DeletePlayerAccountPrefab", parent, "Delete account");
    GameObject& body = *popup.body;
    look::Paragraph(body, "Explain", "What should be deleted? This cannot be undone.", look::kBodySize);
    engine::Button& player = look::TextButton(body, "DeleteAccount", "This game's data", look::ButtonStyle::Danger);
    engine::Button& master =
        look::TextButton(body, "DeleteMasterAccount", "The whole account", look::ButtonStyle::Danger);

    auto& prefab = popup.root->AddComponent<DeletePlayerAccountPrefab>();
    prefab.closeButton = popup.close;
    prefab.deleteAccount = &player;
    prefab.deleteMasterAccount = &master;
    // Keep the pairs straight: "This game's data" belongs with the first template and "The whole
    // account" with the second. Swapped, a button would be matched with the other one's question.
    prefab.confirmAccountDeletionPrefab = &ConfirmAccountDeletionPopupTemplate();
    prefab.confirmMasterAccountDeletionPrefab = &ConfirmMasterAccountDeletionPopupTemplate();
    return *popup.root;
}

} // namespace

// The builder is a template argument, so each popup has its own instantiation of TemplateOf. The
// string repeats the root name that the builder uses; rename both together.
const engine::PoolTemplate& LoginToAccountPopupTemplate() {
    return TemplateOf<BuildLoginToAccount>("LoginToAccountPrefab");
}
const engine::PoolTemplate& ChangeNameRequestPopupTemplate() {
    return TemplateOf<BuildChangeNameRequest>("ChangeNameRequestPrefab");
}
const engine::PoolTemplate& DeleteAccountPopupTemplate() {
    return TemplateOf<BuildDeletePlayerAccount>("DeletePlayerAccountPrefab");
}
// Fetched by the login builder, as is the recovery template below.
const engine::PoolTemplate& CreateAccountPopupTemplate() {
    return TemplateOf<BuildCreateAccount>("CreateAccountPrefab");
}
const engine::PoolTemplate& SendRecoveryEmailPopupTemplate() {
    return TemplateOf<BuildSendRecoveryEmail>("SendRecoveryEmailPrefab");
}
// This template and the next are fetched while the deletion popup is being built.
const engine::PoolTemplate& ConfirmAccountDeletionPopupTemplate() {
    return TemplateOf<BuildConfirmAccountDeletion>("ConfirmAccountDeletionPrefab");
}
const engine::PoolTemplate& ConfirmMasterAccountDeletionPopupTemplate() {
    return TemplateOf<BuildConfirmMasterAccountDeletion>("ConfirmMasterAccountDeletionPrefab");
}

} // namespace game

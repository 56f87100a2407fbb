#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CreateUserRequest.h"
#include "CreateUserResponse.h"
#include "EngineErrorTexts.h"
#include "GlobalPermissions.h"
#include "QuorixUserNameInputValidator.h"
#include "RequestHandler.h"
#include "RequestWorld.h"
#include "SearchUserRequest.h"
#include "SearchUserResponse.h"
#include "SetUserAdminRoleRequest.h"
#include "SetUserNameRequest.h"
#include "SetUserNameResponse.h"
#include "SetUserPasswordRequest.h"
#include "SetUserPasswordResponse.h"
#include "SetUserPictureRequest.h"
#include "SetUserProfileFieldsRequest.h"
#include "SetUserStatusRequest.h"
#include "UserPictureEngine.h"
#include "UserPictureRequest.h"
#include "UserPictureResponse.h"
#include "UserPicturesChecksumRequest.h"
#include "UserPicturesChecksumResponse.h"
#include "UserThumbnailsRequest.h"
#include "UserThumbnailsResponse.h"
#include "UsersByUserIdsRequest.h"
#include "UsersByUserIdsResponse.h"
#include "input_validators/PasswordInputValidator.h"

using namespace client_server_protocol;
using namespace request_world;

namespace {

const QString kPassword = QStringLiteral("Secret-1");

User storedUser(World &world, qint64 userId)
{
    return world.engine()->userEngine()->findUserByUserId(userId);
}

// Stores the user with other properties, everything else kept.
void setProperties(World &world, qint64 userId, const UserProperties &properties)
{
    const User user = storedUser(world, userId);
    world.engine()->userEngine()->updateUser(
        User(user.userId(), user.userName(), user.passwordHash(), user.status(), user.isAdmin(),
             properties, user.createdUtcMillis(), 3000));
}

UserProperties personalProperties(const QString &firstName)
{
    UserProperties properties;
    properties.setFirstName(firstName);
    properties.setLastName(QStringLiteral("Doe"));
    properties.setPhoneNumbers({QStringLiteral("+1 555 0100")});
    properties.setEmailAddress(firstName.toLower() + QStringLiteral("@example.org"));
    return properties;
}

// The server-wide rights: search open to everybody (it needs a room right),
// password changes allowed, personal details as given.
void setBasicRights(World &world, PermissionState canSeePersonalDetails)
{
    GlobalPermissions permissions = GlobalPermissions::allGranted();
    permissions.setCanSeeOtherUsersPropertiesPersonalDetails(canSeePersonalDetails);
    world.engine()->serverPropertyEngine()->setBasicGlobalPermissions(permissions);
}

QByteArray pngImage(Qt::GlobalColor colour)
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString userNameRefusal(World &world, const QString &userName)
{
    return QuorixUserNameInputValidator(world.engine(), nullptr).validate(userName).message();
}

QString passwordRefusal(const QString &password)
{
    return PasswordInputValidator(1).validate(password).message();
}

// The response object a handler makes, without the wire: the encoder drops
// every hash, but the web API reads the objects themselves. The permission
// rule is skipped, so only for requests it would grant.
template<typename Answer>
std::unique_ptr<Answer> handledInProcess(World &world, const Request &request, qint64 userId)
{
    std::unique_ptr<RequestHandler> handler(
        world.processor()->createRequestHandler(request, userId, QByteArray("in-process")));
    if (!handler) {
        ADD_FAILURE() << "no handler for " << request.toString().toStdString();
        return nullptr;
    }
    std::unique_ptr<Response> response(handler->handle());
    if (!dynamic_cast<Answer *>(response.get())) {
        ADD_FAILURE() << "no " << typeid(Answer).name() << " for "
                      << request.toString().toStdString();
        return nullptr;
    }
    return std::unique_ptr<Answer>(static_cast<Answer *>(response.release()));
}

QStringList userNames(const UserList &users)
{
    QStringList names;
    for (const User &user : users) {
        names.append(user.userName());
    }
    return names;
}

} // namespace

TEST(UserRequestHandlersTest, UserListsCarryNoHashAndOthersPersonalDetailsOnlyWithTheRight)
{
    World world;
    const qint64 ann = world.addUser(QStringLiteral("ann"), kPassword);
    const qint64 anna = world.addUser(QStringLiteral("anna"), kPassword);
    setProperties(world, ann, personalProperties(QStringLiteral("Ann")));
    setProperties(world, anna, personalProperties(QStringLiteral("Anna")));
    Client *annClient = world.loggedIn(QStringLiteral("ann"), kPassword);
    Client *rootClient = world.loggedIn(kAdminName);

    struct Case
    {
        const char *name;
        Client *requester;
        qint64 requesterId;
        PermissionState canSeePersonalDetails;
        bool othersKeepDetails;
    };
    const Case cases[] = {
        {"without the right", annClient, ann, PermissionState::Denied, false},
        {"with the right", annClient, ann, PermissionState::Granted, true},
        {"administrator without the basic right", rootClient, kAdmin, PermissionState::Denied,
         true},
    };
    using Lookup = std::function<UserList(Client *)>;
    const std::pair<const char *, Lookup> lookups[] = {
        {"search",
         [](Client *client) {
             const auto response
                 = client->request<SearchUserResponse>(SearchUserRequest(1, QStringLiteral("ann")));
             return response ? response->foundUsers() : UserList();
         }},
        {"by ids",
         [ann, anna](Client *client) {
             const auto response = client->request<UsersByUserIdsResponse>(
                 UsersByUserIdsRequest(2, {ann, anna, seed::kMissing, seed::kBob}));
             return response ? response->users() : UserList();
         }},
    };
    for (const Case &c : cases) {
        setBasicRights(world, c.canSeePersonalDetails);
        for (const auto &[lookupName, lookup] : lookups) {
            SCOPED_TRACE(std::string(c.name) + ", " + lookupName);
            const UserList users = lookup(c.requester);
            ASSERT_GE(users.size(), 2);
            for (const User &user : users) {
                SCOPED_TRACE(user.userName().toStdString());
                EXPECT_TRUE(user.passwordHash().isEmpty());
                const User stored = storedUser(world, user.userId());
                EXPECT_FALSE(stored.passwordHash().isEmpty());
                const bool keepsDetails = user.userId() == c.requesterId || c.othersKeepDetails;
                if (keepsDetails) {
                    EXPECT_EQ(user.properties(), stored.properties());
                } else {
                    EXPECT_TRUE(user.properties().firstName().isEmpty());
                    EXPECT_TRUE(user.properties().lastName().isEmpty());
                    EXPECT_TRUE(user.properties().phoneNumbers().isEmpty());
                    EXPECT_TRUE(user.properties().firstEmailAddress().isEmpty());
                }
                // What is no personal detail stays.
                EXPECT_EQ(user.userName(), stored.userName());
                EXPECT_EQ(user.isAdmin(), stored.isAdmin());
            }
        }
    }

    const auto found = handledInProcess<SearchUserResponse>(
        world, SearchUserRequest(1, QStringLiteral("ann")), ann);
    const auto byIds = handledInProcess<UsersByUserIdsResponse>(
        world, UsersByUserIdsRequest(2, {ann, anna, kAdmin}), ann);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(byIds, nullptr);
    EXPECT_EQ(found->foundUsers().size(), 2);
    EXPECT_EQ(byIds->users().size(), 3);
    for (const UserList &users : {found->foundUsers(), byIds->users()}) {
        for (const User &user : users) {
            EXPECT_TRUE(user.passwordHash().isEmpty()) << user.userName().toStdString();
        }
    }
}

TEST(UserRequestHandlersTest, SearchOrdersByMatchPositionAndKeepsTheFirstFive)
{
    World world;
    setBasicRights(world, PermissionState::Granted);
    for (const char *name :
         {"ffffffann", "ddddann", "bann", "annie", "gggggggann", "ccann", "eeeeeann"}) {
        world.addUser(QString::fromLatin1(name), kPassword);
    }
    // Found by its display name only, at position 3.
    const qint64 zed = world.addUser(QStringLiteral("zed"), kPassword);
    UserProperties nicknamed;
    nicknamed.setNickname(QStringLiteral("Mr Ann"));
    setProperties(world, zed, nicknamed);
    Client *client = world.loggedIn(QStringLiteral("zed"), kPassword);

    struct Case
    {
        const char *phrase;
        QStringList expected;
    };
    const Case cases[] = {
        {" ANN ", {"annie", "bann", "ccann", "zed", "ddddann"}},
        {"gggggggANN", {"gggggggann"}},
        {"   ", {}},
        {"", {}},
        {"nobody", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.phrase);
        const auto response = client->request<SearchUserResponse>(
            SearchUserRequest(3, QString::fromLatin1(c.phrase)));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(userNames(response->foundUsers()), c.expected);
    }
}

TEST(UserRequestHandlersTest, CreateUserValidatesAndAnswersWithoutTheHash)
{
    World world;
    Client *root = world.loggedIn(kAdminName);
    UserProperties properties = personalProperties(QStringLiteral("Neo"));

    struct Case
    {
        const char *name;
        QString userName;
        QString password;
        bool accepted;
        QString error;
    };
    const Case cases[] = {
        {"valid", QStringLiteral("neo"), kPassword, true, QString()},
        {"taken name", QStringLiteral("alice"), kPassword, false,
         QStringLiteral("The \"alice\" username is already taken")},
        {"name with a blank", QStringLiteral("n eo"), kPassword, false,
         userNameRefusal(world, QStringLiteral("n eo"))},
        {"empty name", QString(), kPassword, false, userNameRefusal(world, QString())},
        {"password with a blank", QStringLiteral("trinity"), QStringLiteral("pass word"), false,
         passwordRefusal(QStringLiteral("pass word"))},
        {"empty password", QStringLiteral("morpheus"), QString(), false,
         passwordRefusal(QString())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype usersBefore = world.engine()->userEngine()->selectAllUsers().size();
        const auto response = root->request<CreateUserResponse>(
            CreateUserRequest(4, c.userName, c.password, properties));
        ASSERT_NE(response, nullptr);
        const User created = response->createdUser();
        if (!c.accepted) {
            EXPECT_FALSE(c.error.isEmpty()) << "the validator gave no message";
            EXPECT_EQ(response->error(), ResponseError(c.error));
            EXPECT_TRUE(created.isNull());
            EXPECT_EQ(world.engine()->userEngine()->selectAllUsers().size(), usersBefore);
            continue;
        }
        EXPECT_EQ(response->error(), ResponseError());
        ASSERT_FALSE(created.isNull());
        EXPECT_TRUE(created.passwordHash().isEmpty());
        const User stored = storedUser(world, created.userId());
        EXPECT_EQ(stored.passwordHash(), User::passwordHash(c.password));
        EXPECT_EQ(created.userName(), c.userName);
        EXPECT_EQ(stored.status(), UserStatus::Active);
        EXPECT_FALSE(stored.isAdmin());
        EXPECT_EQ(stored.properties(), properties);
        // The account is usable at once.
        world.loggedIn(c.userName, c.password);
    }

    const auto inProcess = handledInProcess<CreateUserResponse>(
        world, CreateUserRequest(4, QStringLiteral("smith"), kPassword, properties), kAdmin);
    ASSERT_NE(inProcess, nullptr);
    EXPECT_EQ(inProcess->error(), ResponseError());
    ASSERT_FALSE(inProcess->createdUser().isNull());
    EXPECT_TRUE(inProcess->createdUser().passwordHash().isEmpty());
    EXPECT_EQ(storedUser(world, inProcess->createdUser().userId()).passwordHash(),
              User::passwordHash(kPassword));
}

TEST(UserRequestHandlersTest, PasswordChangesCheckTheCurrentPasswordOfNonAdministrators)
{
    World world;
    setBasicRights(world, PermissionState::Denied);
    const qint64 erin = world.addUser(QStringLiteral("erin"), kPassword);
    UserProperties forced;
    forced.setIsUserForcedToChangeItsPassword(true);
    setProperties(world, erin, forced);
    Client *erinClient = world.loggedIn(QStringLiteral("erin"), kPassword);
    Client *root = world.loggedIn(kAdminName);

    struct Case
    {
        const char *name;
        Client *requester;
        QString currentPassword;
        QString newPassword;
        QString error;
    };
    const Case cases[] = {
        {"own, wrong current password", erinClient, QStringLiteral("wrong"),
         QStringLiteral("New-pass-1"),
         QStringLiteral("Provided current password and real current password do not match.")},
        {"own, new password refused", erinClient, kPassword, QStringLiteral("new pass"),
         passwordRefusal(QStringLiteral("new pass"))},
        {"own, right current password", erinClient, kPassword, QStringLiteral("New-pass-1"),
         QString()},
        {"administrator, any current password", root, QStringLiteral("anything"),
         QStringLiteral("Admin-set-2"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const User before = storedUser(world, erin);
        const auto response = c.requester->request<SetUserPasswordResponse>(
            SetUserPasswordRequest(5, erin, c.currentPassword, c.newPassword));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->userId(), erin);
        const User after = storedUser(world, erin);
        if (!c.error.isEmpty()) {
            EXPECT_EQ(response->error(), ResponseError(c.error));
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(response->error(), ResponseError());
        EXPECT_EQ(after.passwordHash(), User::passwordHash(c.newPassword));
        EXPECT_FALSE(after.properties().isUserForcedToChangeItsPassword());
        EXPECT_EQ(after.createdUtcMillis(), before.createdUtcMillis());
        EXPECT_GT(after.lastModifiedUtcMillis(), before.lastModifiedUtcMillis());
    }
    world.loggedIn(QStringLiteral("erin"), QStringLiteral("Admin-set-2"));
}

TEST(UserRequestHandlersTest, AdministratorChangesNameStatusAndRole)
{
    World world;
    Client *root = world.loggedIn(kAdminName);

    struct Case
    {
        const char *name;
        std::shared_ptr<Request> request;
        QString error;
        std::function<bool(const User &)> stored;
    };
    const Case cases[] = {
        {"rename", std::make_shared<SetUserNameRequest>(6, seed::kBob, QStringLiteral("robert")),
         QString(), [](const User &bob) { return bob.userName() == "robert"; }},
        {"rename to the current name",
         std::make_shared<SetUserNameRequest>(6, seed::kBob, QStringLiteral("robert")),
         QStringLiteral("The \"robert\" username is already taken"),
         [](const User &bob) { return bob.userName() == "robert"; }},
        {"rename to a taken name",
         std::make_shared<SetUserNameRequest>(6, seed::kBob, QStringLiteral("carol")),
         QStringLiteral("The \"carol\" username is already taken"),
         [](const User &bob) { return bob.userName() == "robert"; }},
        {"suspend", std::make_shared<SetUserStatusRequest>(7, seed::kBob, UserStatus::Suspended),
         QString(), [](const User &bob) { return bob.status() == UserStatus::Suspended; }},
        {"grant the administrator role",
         std::make_shared<SetUserAdminRoleRequest>(8, seed::kBob, true), QString(),
         [](const User &bob) { return bob.isAdmin() && bob.status() == UserStatus::Suspended; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const User before = storedUser(world, seed::kBob);
        const Messages answers = root->exchange(*c.request);
        ASSERT_EQ(answers.size(), 1u) << Client::describe(answers);
        const auto *response = dynamic_cast<const Response *>(answers.front().get());
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->requestId(), c.request->requestId());
        EXPECT_EQ(response->error(), c.error.isEmpty() ? ResponseError() : ResponseError(c.error));
        if (const auto *rename = dynamic_cast<const SetUserNameResponse *>(response)) {
            EXPECT_EQ(rename->userId(), seed::kBob);
        }
        const User after = storedUser(world, seed::kBob);
        EXPECT_TRUE(c.stored(after)) << after.toString().toStdString();
        // The rest of the account is kept.
        EXPECT_EQ(after.passwordHash(), before.passwordHash());
        EXPECT_EQ(after.properties(), before.properties());
        EXPECT_EQ(after.createdUtcMillis(), before.createdUtcMillis());
        if (c.error.isEmpty()) {
            EXPECT_GT(after.lastModifiedUtcMillis(), before.lastModifiedUtcMillis());
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

TEST(UserRequestHandlersTest, ProfileFieldsKeepTheFirstAddressAndLeaveRightsAndFlags)
{
    World world;
    UserProperties stored = personalProperties(QStringLiteral("Alice"));
    GlobalPermissions personal;
    personal.setCanCreatePublicRoom(PermissionState::Denied);
    stored.setPersonalGlobalPermissions(personal);
    stored.setIsUserForcedToChangeItsPassword(true);
    stored.setIsUserFromDirectoryServer(true);
    setProperties(world, seed::kAlice, stored);
    Client *alice = world.loggedIn("alice");

    struct Case
    {
        const char *name;
        QStringList emailAddresses;
        QStringList expectedAddresses;
    };
    const Case cases[] = {
        {"three addresses",
         {"first@example.org", "second@example.org", "third@example.org"},
         {"first@example.org"}},
        {"no address", {}, {""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserProperties fields;
        fields.setTitle(QStringLiteral("Dr"));
        fields.setFirstName(QStringLiteral("Alicia"));
        fields.setMiddleName(QStringLiteral("B."));
        fields.setLastName(QStringLiteral("Liddell"));
        fields.setNickname(QStringLiteral("Al"));
        fields.setDateOfBirth(QDate(1990, 5, 4));
        fields.setJobTitle(QStringLiteral("Engineer"));
        fields.setJobDepartment(QStringLiteral("R&D"));
        fields.setJobDescription(QStringLiteral("Builds things"));
        fields.setPhoneNumbers({QStringLiteral("+1 555 0101"), QStringLiteral("+1 555 0102")});
        fields.setEmailAddresses(c.emailAddresses);
        fields.setSocialProfileUrls({QStringLiteral("https://social.example/alicia")});
        fields.setPostalAddresses({QStringLiteral("1 Main St")});
        // None of these may come through.
        fields.setPersonalGlobalPermissions(GlobalPermissions::allGranted());
        fields.setIsUserForcedToChangeItsPassword(false);
        fields.setIsUserFromDirectoryServer(false);

        const auto response = alice->request<SetUserProfileFieldsResponse>(
            SetUserProfileFieldsRequest(9, seed::kAlice, fields));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->error(), ResponseError());

        UserProperties expected = fields;
        expected.setEmailAddresses(c.expectedAddresses);
        expected.setPersonalGlobalPermissions(personal);
        expected.setIsUserForcedToChangeItsPassword(true);
        expected.setIsUserFromDirectoryServer(true);
        EXPECT_EQ(storedUser(world, seed::kAlice).properties(), expected);
    }
}

// A profile goes out whole with every user list that holds its user: one
// that could not fit a frame beside others is refused, and nothing changes.
TEST(UserRequestHandlersTest, AnOverlargeProfileIsRefused)
{
    World world;
    Client *alice = world.loggedIn("alice");
    const UserProperties before = storedUser(world, seed::kAlice).properties();
    UserProperties fields;
    fields.setJobDescription(QString(5000000, QLatin1Char('j')));
    const auto refused = alice->request<SetUserProfileFieldsResponse>(
        SetUserProfileFieldsRequest(9, seed::kAlice, fields));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->error(), ResponseError(QStringLiteral("User profile is too large.")));
    EXPECT_EQ(storedUser(world, seed::kAlice).properties(), before);

    fields.setJobDescription(QString(4000, QLatin1Char('j')));
    const auto accepted = alice->request<SetUserProfileFieldsResponse>(
        SetUserProfileFieldsRequest(10, seed::kAlice, fields));
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->error(), ResponseError());
    EXPECT_EQ(storedUser(world, seed::kAlice).properties().jobDescription(),
              QString(4000, QLatin1Char('j')));

    UserProperties huge;
    huge.setJobDescription(QString(5000000, QLatin1Char('j')));
    const auto notCreated = handledInProcess<CreateUserResponse>(
        world, CreateUserRequest(11, QStringLiteral("smith"), QStringLiteral("Pass-word-91"), huge),
        kAdmin);
    ASSERT_NE(notCreated, nullptr);
    EXPECT_EQ(notCreated->error(), ResponseError(QStringLiteral("User profile is too large.")));
    EXPECT_TRUE(notCreated->createdUser().isNull());
    EXPECT_TRUE(world.engine()->userEngine()->findUserByUserName(QStringLiteral("smith")).isNull());
}

TEST(UserRequestHandlersTest, PicturesThumbnailsAndTheirChecksums)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *dave = world.loggedIn("dave");
    UserPictureEngine *pictures = world.engine()->userPictureEngine();

    const auto checksums = [](Client *client) {
        const auto response
            = client->request<UserPicturesChecksumResponse>(UserPicturesChecksumRequest(10));
        EXPECT_NE(response, nullptr);
        return response ? std::make_pair(response->byMutualRoomsUserPicturesChecksum(),
                                         response->allUserPicturesChecksum())
                        : std::make_pair(QByteArray(), QByteArray());
    };
    const auto aliceBefore = checksums(alice);
    const auto daveBefore = checksums(dave);

    // The handler stores any bytes; only the thumbnail needs an image.
    const QByteArray image = pngImage(Qt::red);
    auto set = alice->request<SetUserPictureResponse>(
        SetUserPictureRequest(11, seed::kAlice, image, UserPictureProperties()));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->error(), ResponseError());
    const qint64 lastModified = pictures->userPictureLastModifiedUtcMillisByUserId(seed::kAlice);
    ASSERT_NE(lastModified, -1);

    // Alice shares rooms with herself: both checksums move. Dave shares none:
    // only the one over everybody does.
    const auto aliceAfter = checksums(alice);
    const auto daveAfter = checksums(dave);
    EXPECT_NE(aliceAfter.first, aliceBefore.first);
    EXPECT_NE(aliceAfter.second, aliceBefore.second);
    EXPECT_EQ(daveAfter.first, daveBefore.first);
    EXPECT_NE(daveAfter.second, daveBefore.second);
    EXPECT_EQ(daveAfter.second, aliceAfter.second);

    struct PictureCase
    {
        const char *name;
        qint64 userId;
        qint64 heldLastModified;
        UserPictureResponse::Status status;
        QByteArray imageData;
    };
    const PictureCase pictureCases[] = {
        {"stale copy", seed::kAlice, lastModified - 1, UserPictureResponse::CreatedOrUpdated,
         image},
        {"none held", seed::kAlice, 0, UserPictureResponse::CreatedOrUpdated, image},
        {"current copy", seed::kAlice, lastModified, UserPictureResponse::StatusNotModified, {}},
        {"no picture", seed::kBob, 0, UserPictureResponse::StatusNotFound, {}},
        {"no such user", seed::kMissing, 0, UserPictureResponse::StatusNotFound, {}},
    };
    for (const PictureCase &c : pictureCases) {
        SCOPED_TRACE(c.name);
        const auto response = dave->request<UserPictureResponse>(
            UserPictureRequest(12, c.userId, c.heldLastModified));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->status(), c.status);
        EXPECT_EQ(response->userId(), c.userId);
        EXPECT_EQ(response->userPicture().isNull(), c.imageData.isEmpty());
        EXPECT_EQ(response->userPicture().imageData(), c.imageData);
    }

    const auto thumbnails = dave->request<UserThumbnailsResponse>(
        UserThumbnailsRequest(13, {seed::kBob, seed::kAlice, seed::kBob, seed::kMissing}));
    ASSERT_NE(thumbnails, nullptr);
    const QMap<qint64, QByteArray> &map = thumbnails->userThumbnails();
    EXPECT_EQ(map.keys(), QList<qint64>({seed::kAlice, seed::kBob, seed::kMissing}));
    EXPECT_FALSE(map.value(seed::kAlice).isEmpty());
    EXPECT_EQ(map.value(seed::kAlice), pictures->userThumbnail(seed::kAlice));
    EXPECT_TRUE(map.value(seed::kBob).isEmpty());
    EXPECT_TRUE(map.value(seed::kMissing).isEmpty());

    // Empty bytes remove the picture.
    set = alice->request<SetUserPictureResponse>(
        SetUserPictureRequest(14, seed::kAlice, QByteArray(), UserPictureProperties()));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->error(), ResponseError());
    EXPECT_TRUE(pictures->findUserPictureByUserId(seed::kAlice).isNull());
    const auto gone
        = dave->request<UserPictureResponse>(UserPictureRequest(15, seed::kAlice, lastModified));
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->status(), UserPictureResponse::StatusNotFound);
}

// The permission rules refuse a missing target before any handler runs; the
// handlers refuse it on their own too, each with the not-found text.
TEST(UserRequestHandlersTest, MissingTargetUserIsRefusedWithTheNotFoundText)
{
    World world;
    Client *root = world.loggedIn(kAdminName);
    const qint64 missing = seed::kMissing;
    const std::shared_ptr<Request> requests[] = {
        std::make_shared<SetUserPictureRequest>(21, missing, QByteArray("x"),
                                                UserPictureProperties()),
        std::make_shared<SetUserNameRequest>(22, missing, QStringLiteral("ghost")),
        std::make_shared<SetUserPasswordRequest>(23, missing, QString(), kPassword),
        std::make_shared<SetUserStatusRequest>(24, missing, UserStatus::Suspended),
        std::make_shared<SetUserAdminRoleRequest>(25, missing, true),
        std::make_shared<SetUserProfileFieldsRequest>(26, missing,
                                                      personalProperties(QStringLiteral("Gh"))),
    };
    const qsizetype usersBefore = world.engine()->userEngine()->selectAllUsers().size();
    for (const auto &request : requests) {
        SCOPED_TRACE(request->toString().toStdString());
        const Messages answers = root->exchange(*request);
        ASSERT_EQ(answers.size(), 1u) << Client::describe(answers);
        const auto *answer = dynamic_cast<const Response *>(answers.front().get());
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->error().errorCode(), ResponseErrorCode::CommonError);

        const auto response = handledInProcess<Response>(world, *request, kAdmin);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->requestId(), request->requestId());
        EXPECT_EQ(response->error(), ResponseError(userNotFoundText(missing)));
    }
    EXPECT_EQ(world.engine()->userEngine()->selectAllUsers().size(), usersBefore);
    EXPECT_TRUE(world.engine()->userPictureEngine()->findUserPictureByUserId(missing).isNull());
}

/*
 * Requests JSON from a scripted server through a callback and through a task, and checks that both
 * give the same object or log the same error.
 */
#include "support/ScriptedServer.h"
#include "support/World.h"
#include "toolkit/json/ReadRemoteJsonImpl.h"

using namespace Template::Tools::ReadRemoteJsonImpl;

TEST(ReadRemoteJson, BothFormsGiveTheObjectOrLogWhyNot) {
    struct Case {
        ScriptedServer::Reply reply;
        const char* error;
    };
    // A 404 fails even though its body is a valid object, and [1] fails because it is valid JSON
    // but not an object.
    for (const auto& [reply, error] : {Case{{R"({"a": 1})"}, nullptr},
                                       {{R"({"a": 1})", 404}, "Failed to load config from file share: HTTP status 404"},
                                       {{"[1]"}, "Failed to parse response [1]"}}) {
        SCOPED_TRACE(reply.body);
        ScriptedServer server;
        server.On("", reply);
        Testing::World world;
        if (error) world.AllowError(error);

        int received = 0;
        GetJsonOverHttp(server.Url(), [&](const Engine::JSONObject& json) { received = json.GetInt("a"); });
        const auto task = GetJsonOverHttp(server.Url());
        world.Start(task.Execute());
        ASSERT_TRUE(world.RunUntil([&] { return task.IsFinished(); }));

        EXPECT_EQ(received, error ? 0 : 1);
        EXPECT_EQ(task.Result().has_value(), !error);
        // Both requests get the same reply, so each logs the error once.
        if (error) EXPECT_EQ(world.Logged(error), 2);
    }
}

#pragma once
// What the download tests share: the test world running the web client, a local
// server with the routes the tests ask for, and a way to wait that runs frames (bounded) instead
// of sleeping.

#include "platform/engine/Component.h"
#include "platform/web/WebClient.h"
#include "support/TestWorld.h"
#include "web/LocalServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vyr::test {

// A component that only owns requests, so a test can destroy the owner.
class RequestOwner : public Component {};

// Each route of the test server, registered by the fixture.
void addTestRoutes(LocalServer& server);
// A PNG of 2 x 3 pixels whose top row is red, green; middle blue, white; bottom black and one
// translucent colour.
std::string testPng();

class WebTest : public testing::Test, public TestWorld {
protected:
    WebTest();
    ~WebTest() override;

    // Runs frames until `done` holds, waiting for answers between frames; false if it never
    // did within maxFrames.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600);

    WebOptions localOptions() const;

    LocalServer server;
    WebClient web;
};

} // namespace vyr::test

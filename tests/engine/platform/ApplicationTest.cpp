/*
 * Checks that a quit request is one flag behind static calls: asking twice leaves it set and logs
 * a single line, and clearing it lowers it again.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(Application, QuitRequestIsLoggedOnceAndCanBeCleared) {
    engine::LogCapture capture;
    EXPECT_FALSE(engine::Application::QuitRequested());
    engine::Application::RequestQuit();
    engine::Application::RequestQuit();
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(capture.Lines(), 1) << capture.Text();
    engine::Application::ClearQuitRequest();
    EXPECT_FALSE(engine::Application::QuitRequested());
}

} // namespace

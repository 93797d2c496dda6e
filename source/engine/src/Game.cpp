/*
 * Keeps one process-wide game state: clock, fixed frame interval, frame count, enable flag, random
 * generator, scripted draws and player. init resets it all and seeds the generator; update, once
 * per frame, advances the frame and the clock. Random draws take scripted fractions first, so
 * tests can fix them, and only then the generator.
 */
#include <korvane/KorvaneGame.h>

#include <korvane/KorvaneTime.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/GameRandom.h>

#include <deque>
#include <random>

namespace Korvane {

namespace {

struct GameState
{
    double time = 0.0;
    // Any value of zero or below is stored as -1, meaning the clock follows real elapsed time.
    float ifps = -1.0f;
    int64_t frame = 0;
    bool enabled = true;
    uint64_t last_update = 0;
    std::mt19937_64 generator;
    std::deque<double> scripted;
    Ptr<Player> player;
};

GameState &state()
{
    static GameState *instance = new GameState; // never destroyed, like the other services
    return *instance;
}

// The next fraction of a range: a scripted one, else one of the generator.
double nextFraction()
{
    GameState &s = state();
    if (!s.scripted.empty()) {
        const double fraction = s.scripted.front();
        s.scripted.pop_front();
        return fraction;
    }
    // A fraction in [0, 1), using the generator's full 64 bits.
    return std::generate_canonical<double, 64>(s.generator);
}

} // namespace

float Game::getTime()
{
    return float(state().time);
}

float Game::getIFps()
{
    return state().ifps;
}

void Game::setIFps(float ifps)
{
    state().ifps = ifps > 0.0f ? ifps : -1.0f;
}

int64_t Game::getFrame()
{
    return state().frame;
}

void Game::setFrame(int64_t frame)
{
    state().frame = frame;
}

bool Game::isEnabled()
{
    return state().enabled;
}

void Game::setEnabled(bool enabled)
{
    state().enabled = enabled;
}

float Game::getRandomFloat(float from, float to)
{
    // With from 2, to 6 and fraction 0.25: 2 + 4 * 0.25 = 3.
    return from + (to - from) * float(nextFraction());
}

double Game::getRandomDouble(double from, double to)
{
    return from + (to - from) * nextFraction();
}

Ptr<Player> Game::getPlayer()
{
    // A set player wins; otherwise the world's nodes are searched on every call and the first
    // player found is returned, not stored.
    if (state().player)
        return state().player;
    Vector<Ptr<Node>> nodes;
    World::getNodes(nodes);
    for (const Ptr<Node> &node : nodes)
        if (node->isPlayer())
            return Ptr<Player>(node);
    return {};
}

void Game::setPlayer(const Ptr<Player> &player)
{
    state().player = player;
}

void Game::init(uint64_t seed)
{
    GameState &s = state();
    s.time = 0.0;
    s.ifps = -1.0f;
    s.frame = 0;
    s.enabled = true;
    s.last_update = Time::get();
    s.generator.seed(seed);
    s.scripted.clear();
    s.player.clear();
}

void Game::update()
{
    GameState &s = state();
    const uint64_t now = Time::get();
    // The frame counts even while disabled, and last_update still moves on, so re-enabling adds no
    // paused gap to the clock.
    ++s.frame;
    if (s.enabled)
        s.time += s.ifps > 0.0f ? double(s.ifps) : double(now - s.last_update) * 1e-6;
    s.last_update = now;
}

namespace testing {

void scriptGameRandomDraws(const std::vector<double> &fractions)
{
    // Replaces any fractions still queued from an earlier call.
    state().scripted.assign(fractions.begin(), fractions.end());
}

} // namespace testing

} // namespace Korvane

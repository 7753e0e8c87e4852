# For the tests that play the game itself, which keeps time with the wall: they wait for a sign that the
# game has come as far as they need, never for a length of time that a busy machine may not be given.
#
#     . tests/support/await.sh
#     await 300 "the pond" grep -q "Starting Persistence Loop" game.log || fail "..."
#
# Runs the command every tenth of a second until it succeeds. The seconds are a last resort against a game
# that hangs, far beyond what a loaded machine needs; past them it says what it waited for, and fails.
await() {
    await_limit=$1
    await_what=$2
    shift 2
    await_tries=$((await_limit * 10))
    while ! "$@"; do
        await_tries=$((await_tries - 1))
        if [ "$await_tries" -le 0 ]; then
            echo "Waited $await_limit s in vain for $await_what"
            return 1
        fi
        sleep 0.1
    done
}

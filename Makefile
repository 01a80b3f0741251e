# The two set-up commands: `make demo` and `make test`. Each installs what is missing first.
.PHONY: setup build build-asan build-tsan demo test test-dev test-asan test-tsan demo-asan demo-tsan fuzz-smoke format

setup:
	@./scripts/setup.sh

build: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev

demo: build
	@./scripts/demo.sh build/dev

test: setup test-dev test-asan demo-asan test-tsan demo-tsan fuzz-smoke

test-dev: build
	@ctest --preset dev

build-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

test-asan: build-asan
	@ctest --preset asan

# The main road under the sanitizers: the demo's runs with the sanitized client and servers, failing on any
# report in any of their logs. The demo's Lua quits once its session is done; the budget only bounds a hang.
DEMO_TARGETS := kestro_client kpack kscript kres kgame kacct

demo-asan: build-asan
	@DEMO_SECONDS=60 ./scripts/demo.sh build/asan

# The thread-sanitizer build holds only what runs on more than one thread: the test areas of sockets, web
# transfers and the pack loader (engine), the pack manager, start-up and the dev servers, and what the
# demo runs. A whole tsan build would cost CI time for single-threaded code. The bridge's tests cannot run
# under it: protobuf's headers give its map fields two more members when built with the sanitizer, so
# their messages no longer match Debian's uninstrumented libprotobuf (the pb map test crashes in it).
TSAN_TARGETS := net_tests engine_tests resources_tests startup_tests devtools_tests $(DEMO_TARGETS)
TSAN_LABELS := ^(net|engine|resources|startup|devtools)$$
# Races inside uninstrumented system libraries, each with why it is not ours.
export TSAN_OPTIONS := suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1

build-tsan: setup
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan --target $(TSAN_TARGETS)

test-tsan: build-tsan
	@ctest --preset tsan -L '$(TSAN_LABELS)'

demo-tsan: build-tsan
	@DEMO_SECONDS=60 ./scripts/demo.sh build/tsan

fuzz-smoke: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@./scripts/fuzz_smoke.sh build/fuzz

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

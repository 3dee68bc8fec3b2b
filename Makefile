# Two commands on a fresh Debian 12 machine:
#   make demo   installs what is missing, builds, and runs the main job
#   make test   the same set-up, then every test through ctest
.PHONY: all deps configure build demo test test-nodesktop test-asan test-tsan screenshots bench fuzz clean

all: build

deps:
	@sh scripts/install-deps.sh

build/build.ninja: | deps
	cmake --preset default

configure: deps
	cmake --preset default

build: build/build.ninja
	cmake --build --preset default

demo: build
	sh scripts/demo.sh

test: build
	ctest --preset default

# The headless build alone (no Qt), as servers build it.
test-nodesktop: deps
	cmake -S . -B build-nodesktop -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVANE_DESKTOP=OFF
	cmake --build build-nodesktop
	ctest --test-dir build-nodesktop --output-on-failure -j8

# Pictures of every window and dialog in build/screenshots/.
screenshots: build
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} ./build/bin/kelvane-screenshots

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

test-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan

bench: build
	./build/bin/kelvane-bench

# The readers' fuzz harness (clang, libFuzzer); not part of `make test`.
# README, "Fuzzing the readers", says how to run it.
fuzz:
	@sh scripts/install-deps.sh fuzz
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_COMPILER=clang++ -DKELVANE_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build build-fuzz --target kelvane_fuzz

clean:
	rm -rf build build-asan build-tsan build-nodesktop build-fuzz

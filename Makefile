# The two commands a new user needs: `make run` and `make test` (see README.md).

PREFIX   ?= /usr/local/kurvo
JOBS     ?= $(shell nproc)
BUILD    := build/release
TESTBLD  := build/asan
WERROR   := $(if $(CI),ON,OFF)
FUZZ_SECONDS ?= 60

# Debian packages the build and the tests need.
PACKAGES := cmake g++ clang libclang-rt-14-dev lld ninja-build make libgtest-dev libgmock-dev libbenchmark-dev dpkg-dev python3 python3-ezdxf \
            qt6-base-dev libxcb1-dev zlib1g-dev hp2xx ghostscript plotutils poppler-utils xvfb xauth xdotool x11-apps x11-utils openbox xdg-utils \
            fonts-dejavu-core fonts-liberation2 locales procps libacl1-dev acl

# Locales the tests run the programs under: a comma as the decimal separator
# (de_DE, fr_FR), the Turkish letter case (tr_TR) and an Arabic session,
# whose windows show Arabic-Indic digits and are typed into in them (ar_EG).
LOCALES  := de_DE fr_FR tr_TR ar_EG

.PHONY: all deps build test run install bench fuzz clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  if [ "$$(id -u)" -ne 0 ]; then echo "run 'make deps' as root to install:$$missing" >&2; exit 1; fi; \
	  DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing >/dev/null; \
	fi
	@for l in $(LOCALES); do \
	  locale -a 2>/dev/null | grep -qix "$$l.utf-\?8" && continue; \
	  if [ "$$(id -u)" -ne 0 ]; then echo "run 'make deps' as root to add the locale $$l.UTF-8" >&2; exit 1; fi; \
	  localedef -i $$l -f UTF-8 $$l.UTF-8 || exit 1; \
	done

# The optimised build that `make install` uses: the programs and their data
# files, laid out in build/bin/. The tests and the developer tools are built
# by `cmake --build build/release` (and `make test`).
CONFIGURE_RELEASE := cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKURVO_WERROR=$(WERROR) \
	  -DKURVO_BIN_DIR=$(CURDIR)/build/bin >/dev/null
build: deps
	@$(CONFIGURE_RELEASE)
	@cmake --build $(BUILD) -j $(JOBS) --target programs

# Every test, in a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# after a short run of every fuzz target; then the `release` group (the
# listings, outputs and device files compared with the golden files) once
# more in the optimised build that `make build` ships, which must write
# them byte for byte the same. The `display` group (windows read
# back from a real X server, one test at a time) runs last, on an Xvfb server
# that xvfb-run starts for it on the first free display number (-a), told
# not to reset when its last client leaves (-noreset): a reset drops a test's
# connection made just after another test's ended. Each
# phase is announced with the time it took.
XVFB_SCREEN := -screen 0 1280x1024x24 -noreset
test: deps
	@start=$$(date +%s); \
	tools/phase.sh "build with AddressSanitizer and UndefinedBehaviorSanitizer ($(TESTBLD))" \
	  sh -c 'cmake -S . -B $(TESTBLD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKURVO_SANITIZE=ON -DKURVO_WERROR=$(WERROR) >/dev/null && \
	         cmake --build $(TESTBLD) -j $(JOBS)' && \
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=15 && \
	tools/phase.sh "tests" sh -c 'cd $(TESTBLD) && ctest --output-on-failure -j $(JOBS) -LE display' && \
	tools/phase.sh "golden files in the optimised build ($(BUILD))" \
	  sh -c '$(CONFIGURE_RELEASE) && cmake --build $(BUILD) -j $(JOBS) --target release_tests && \
	         cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L release' && \
	tools/phase.sh "display tests (on Xvfb)" \
	  sh -c 'cd $(TESTBLD) && xvfb-run -a -s "$(XVFB_SCREEN)" ctest --output-on-failure -j $(JOBS) -L display'; \
	tools/phase.sh --total "make test" $$start $$?

# The demonstration jobs, built alone in the same tree: the engine and its
# data files in build/bin/, and pdtool, which draws the plot-file set as the
# plot driver does.
run: deps
	@$(CONFIGURE_RELEASE)
	@cmake --build $(BUILD) -j $(JOBS) --target demo
	@tools/run-demo.sh

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The benchmarks alone, in an optimised tree of their own, with Google
# Benchmark's library built optimised there from Debian's source (the library
# Debian ships is built without NDEBUG). Every benchmark runs; a benchmark
# that crashes or fails makes `make bench` fail, naming it.
bench: deps
	@tools/benchmark-source.sh $(CURDIR)/build/bench/google-benchmark
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKURVO_BENCH=ON -DKURVO_TESTS=OFF \
	  -DKURVO_BENCHMARK_SOURCE=$(CURDIR)/build/bench/google-benchmark >/dev/null
	@cmake --build build/bench -j $(JOBS) --target benchmarks
	@failed=""; \
	for b in build/bench/bench/*_bench; do \
	  [ -x "$$b" ] || continue; \
	  "$$b" || failed="$$failed $$(basename $$b)"; \
	done; \
	if [ -n "$$failed" ]; then echo "make bench: these benchmarks failed:$$failed" >&2; exit 1; fi

# Every libFuzzer target for FUZZ_SECONDS (default 60); `make test` runs them for 15.
fuzz: deps
	@tools/phase.sh "build the fuzz targets (build/fuzz)" \
	  sh -c 'cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	           -DKURVO_FUZZ=ON -DKURVO_WERROR=$(WERROR) >/dev/null && cmake --build build/fuzz -j $(JOBS) --target fuzz_targets'
	@tools/phase.sh "run every fuzz target for $(FUZZ_SECONDS) s" tools/run-fuzz.sh $(CURDIR)/build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build run

"""The cases of a test script: each passes or fails with what went wrong, and the script ends
with the failures, one line each, and a line that counts them."""

import sys


class Tally:
    def __init__(self, title):
        self.title = title
        self.passed = 0
        self.failures = []

    def check(self, name, condition, detail):
        """One case: passed where `condition` holds, else failed, with `detail`."""
        if condition:
            self.passed += 1
        else:
            self.failures.append(f"{name}: {detail}")

    def finish(self):
        """Prints the failures and the count, and ends the script: status 1 if a case failed."""
        for failure in self.failures:
            print("FAILED", failure)
        print(f"{self.title}: {self.passed} passed, {len(self.failures)} failed")
        sys.exit(1 if self.failures else 0)

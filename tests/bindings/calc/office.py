# SPDX-License-Identifier: MIT
"""A headless LibreOffice with a throw-away user profile and the add-in installed in it."""
import os
import pathlib
import pwd
import shutil
import subprocess
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException


def _property(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


def _install(oxt, folder, profile):
    """unopkg add into the profile. unopkg refuses a user profile to root, so root runs it as
    nobody, in a folder that nobody may write, with a copy of the extension there: the build
    folder may lie where nobody cannot enter (a checkout in a home folder)."""
    command = ["unopkg", "add", "--suppress-license", f"-env:UserInstallation={profile}"]
    env = dict(os.environ, HOME=str(folder))
    if os.geteuid() == 0:
        nobody = pwd.getpwnam("nobody")
        folder.chmod(0o777)
        command = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
                   "--clear-groups"] + command
    copy = folder / pathlib.Path(oxt).name
    shutil.copyfile(oxt, copy)
    copy.chmod(0o644)
    done = subprocess.run(command + [str(copy)], env=env, cwd=folder, capture_output=True,
                          text=True, timeout=300)
    if done.returncode != 0:
        raise RuntimeError(f"unopkg add failed: {done.stdout}{done.stderr}")


class Office:
    def __init__(self, oxt, env=None):
        self._dir = tempfile.TemporaryDirectory(prefix="lumodb-calc-")
        folder = pathlib.Path(self._dir.name)
        self._profile = (folder / "profile").as_uri()
        _install(oxt, folder, self._profile)
        self._start(env)

    def _start(self, env):
        pipe = f"lumodb_test_{os.getpid()}"
        self._process = subprocess.Popen(
            ["soffice", f"-env:UserInstallation={self._profile}", "--headless", "--invisible",
             "--norestore", "--nologo", f"--accept=pipe,name={pipe};urp;"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + 120
        while True:
            try:
                self.context = resolver.resolve(
                    f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
                break
            except NoConnectException:
                if time.monotonic() > deadline or self._process.poll() is not None:
                    raise
                time.sleep(0.2)
        self.desktop = self.create("com.sun.star.frame.Desktop")

    def create(self, service):
        return self.context.ServiceManager.createInstanceWithContext(service, self.context)

    def new_sheet_document(self):
        return self.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                                 (_property("Hidden", True),))

    def load(self, path):
        return self.desktop.loadComponentFromURL(pathlib.Path(path).as_uri(), "_blank", 0,
                                                 (_property("Hidden", True),))

    @staticmethod
    def store(document, path):
        document.storeToURL(pathlib.Path(path).as_uri(),
                            (_property("FilterName", "calc8"),))

    @staticmethod
    def export_pdf(document, path):
        document.storeToURL(pathlib.Path(path).as_uri(),
                            (_property("FilterName", "calc_pdf_Export"),))

    def _stop(self):
        try:
            self.desktop.terminate()
        except Exception:  # the bridge goes down with the office
            pass
        try:
            self._process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()

    def close(self):
        self._stop()
        self._dir.cleanup()

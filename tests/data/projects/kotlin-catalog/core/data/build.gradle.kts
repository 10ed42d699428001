android {
    compileSdk {
        version = release(36) {
            minorApiLevel = 1
        }
    }
    ndkVersion = libs.versions.ndk.version
        .get()
    externalNativeBuild {
        cmake {
            version = libs.versions.cmake.version.get()
        }
    }
    compileSdkPreview = "Baklava"
}
